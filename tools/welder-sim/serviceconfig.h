#pragma once
#include "linkcommand.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fdx::sim {

// What the welder keeps for its operators and its owner, set and read by the service panel's
// commands: the operator names, weld locations and reference numbers (20 characters each, as
// written: padded with the frame's spaces), the two owner lines and the inventory number (19
// characters each), the menu language and the clock.
class ServiceConfig {
  public:
    static constexpr std::size_t kListText = 20;
    static constexpr std::size_t kOwnerText = 19;

    explicit ServiceConfig(const std::string& owner);

    static int entryCount(ServiceList list);
    // Stores the text of a list write; false for an entry the list does not have.
    bool writeEntry(const Command& command);
    // The list as the read command sends it: the fields with one ";" between them.
    std::string listLine(ServiceList list) const;
    const std::string& entry(ServiceList list, int index) const;

    void writeOwnerLine(const Command& command);
    const std::string& ownerLine(int line) const { return owner_.at(static_cast<std::size_t>(line)); }
    void writeInventory(const Command& command);
    const std::string& inventory() const { return inventory_; }

    void setLanguage(int index) { language_ = index; }
    int language() const { return language_; }
    // The date and time of a TZU frame ("YYYY-MM-DD hh:mm:ss"), or nothing when a byte is no digit
    // value or the date is no date.
    std::optional<std::string> setClock(const Command& command);

  private:
    std::vector<std::string>& listOf(ServiceList list);
    const std::vector<std::string>& listOf(ServiceList list) const;

    std::vector<std::string> operators_;
    std::vector<std::string> locations_;
    std::vector<std::string> references_;
    std::array<std::string, 2> owner_;
    std::string inventory_;
    int language_ = 0;
    std::string clock_;
};

} // namespace fdx::sim
