/*
 * Builds the browser view only when first needed. view() makes it once, names it, lets the owner's
 * callback prepare it and adds it to the layout; being shown calls view().
 */
#include "ui/common/lazywebview.h"

#include "ui/common/application.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace fdx {

LazyWebView::LazyWebView(const QString& viewName, Prepare prepare, QWidget* parent)
    : QWidget(parent), viewName_(viewName), prepare_(std::move(prepare)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView* LazyWebView::view() {
    if (view_) return view_;
    // The shared drawing context must exist before the first browser view is made.
    FusiondeskApplication::prepareBrowserDrawing();
    view_ = new QWebEngineView(this);
    view_->setObjectName(viewName_);
    if (prepare_) prepare_(*view_);
    layout()->addWidget(view_);
    return view_;
}

void LazyWebView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    view();
}

} // namespace fdx
