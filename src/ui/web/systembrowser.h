#pragma once
#include <QUrl>

#include <functional>

namespace fdx {

// Opens an address in the desktop's default web browser.
using SystemBrowser = std::function<void(const QUrl&)>;
SystemBrowser desktopBrowser();

} // namespace fdx
