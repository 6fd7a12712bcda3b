#pragma once
#include <QString>
#include <array>
#include <cstddef>

namespace fdx {

// Interface language: 0 Polish, 1 English.
enum Language : int { kPolish = 0, kEnglish = 1 };

// One screen text in both interface languages (UTF-8 in the source).
struct ScreenText {
    const char* pl;
    const char* en;
    QString operator[](int language) const { return QString::fromUtf8(language == kPolish ? pl : en); }
};

// A message filled in for both interface languages, for a layer that makes it before it is known
// in which language it will be shown (the event log, the command line and a window may differ).
struct LocalText {
    QString pl;
    QString en;
    QString operator[](int language) const { return language == kPolish ? pl : en; }
};

// The screen text with its %1, %2, ... filled in the same way in both languages.
template <typename... Args> LocalText filled(const ScreenText& text, const Args&... args) {
    if constexpr (sizeof...(Args) == 0)
        return {QString::fromUtf8(text.pl), QString::fromUtf8(text.en)};
    else
        return {QString::fromUtf8(text.pl).arg(args...), QString::fromUtf8(text.en).arg(args...)};
}

// The screen text with its %1 filled in each language by that language's text.
inline LocalText filled(const ScreenText& text, const LocalText& inner) {
    return {QString::fromUtf8(text.pl).arg(inner.pl), QString::fromUtf8(text.en).arg(inner.en)};
}

// A run of like captions (the items of one menu): item k in either language.
template <std::size_t N> struct ScreenList {
    std::array<const char*, N> pl;
    std::array<const char*, N> en;
    static constexpr std::size_t size() { return N; }
    QString item(int language, std::size_t k) const {
        return QString::fromUtf8(language == kPolish ? pl.at(k) : en.at(k));
    }
};

} // namespace fdx
