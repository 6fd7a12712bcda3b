#pragma once
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace fdx {

// The place of a browser in a window. The browser engine starts with its first view, costing
// a third of a second and tens of megabytes, so the view is made only when the place is first
// shown or the browser is first asked for; the owner prepares it (page, signals) then.
class LazyWebView final : public QWidget {
    Q_OBJECT
  public:
    using Prepare = std::function<void(QWebEngineView& view)>;

    LazyWebView(const QString& viewName, Prepare prepare, QWidget* parent);

    // The browser, made now if it was not yet.
    QWebEngineView* view();
    bool made() const { return view_ != nullptr; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString viewName_;
    Prepare prepare_;
    QWebEngineView* view_ = nullptr;
};

} // namespace fdx
