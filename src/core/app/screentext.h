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
