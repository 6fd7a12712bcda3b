#pragma once
#include <QUrl>
#include <functional>

namespace fdx {

// A navigation the embedded browser is about to make.
struct PageNavigation {
    QUrl url;
    // A link the user followed, as opposed to a frame or redirect the page loads by itself.
    bool clicked = false;
};

// Says whether the browser may go there; a refused address is not loaded.
using NavigationGate = std::function<bool(const PageNavigation&)>;

} // namespace fdx
