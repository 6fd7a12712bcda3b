#pragma once
#include <QWebEnginePage>
#include <functional>

namespace fdx {

// A page that asks before every navigation whether it may go there; a refused address is not
// loaded. New windows are not opened.
class ConfinedPage final : public QWebEnginePage {
    Q_OBJECT
  public:
    using Gate = std::function<bool(const QUrl&)>;
    ConfinedPage(Gate gate, QObject* parent) : QWebEnginePage(parent), gate_(std::move(gate)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return gate_(url); }

  private:
    Gate gate_;
};

} // namespace fdx
