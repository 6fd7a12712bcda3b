#pragma once
#include "core/app/screentext.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <vector>

namespace fdx {

// The captions of one page of the weld details panel: every control whose text is a screen
// text registers here once and is retranslated with the others.
class PanelCaptions {
  public:
    QLabel* label(const ScreenText& text) {
        auto* caption = new QLabel;
        add(caption, text);
        return caption;
    }
    template <std::size_t N> QLabel* label(const ScreenList<N>& list, std::size_t item) {
        auto* caption = new QLabel;
        setters_.push_back(
            [caption, &list, item](int language) { caption->setText(list.item(language, item)); });
        return caption;
    }
    void add(QLabel* label, const ScreenText& text) {
        setters_.push_back([label, &text](int language) { label->setText(text[language]); });
    }
    void add(QAbstractButton* button, const ScreenText& text) {
        setters_.push_back([button, &text](int language) { button->setText(text[language]); });
    }
    void add(QGroupBox* box, const ScreenText& text) {
        setters_.push_back([box, &text](int language) { box->setTitle(text[language]); });
    }
    void apply(int language) const {
        for (const auto& set : setters_)
            set(language);
    }

  private:
    std::vector<std::function<void(int)>> setters_;
};

} // namespace fdx
