/*
 * Bilingual message and pop-up menu texts for the weld table, with Polish first and English
 * second.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the weld table: selection count, editing, deleting, map marking.
namespace fdx::txt {

// The three editable fields are the same ones named by FieldOperatorName, FieldLocation and
// FieldReference below.
inline constexpr ScreenText EditOnlyThreeFields{
    "Możesz edytować jednie dane operatora, lokalizację i numer referencyny zgrzewu!",
    "You may only edit operator name, job location and reference!"};
// Both languages carry the marks @, # and $ and end in a space, so text is substituted into the
// question and appended after it.
inline constexpr ScreenText ChangeManyQuestion{"Czy chcesz zmienić @ zgrzewów od # do $ na ",
                                               "Do you want to change @ for welds # to $ to "};
// The field names are written to follow the question above, in lower case.
inline constexpr ScreenText FieldOperatorName{"nazwę operatora", "operator name"};
inline constexpr ScreenText FieldLocation{"lokalizację", "job location"};
inline constexpr ScreenText FieldReference{"nr referencyjny", "reference number"};
inline constexpr ScreenText DeleteWeldsQuestion{"Usunąć zaznaczone zgrzewy?",
                                                "Do you want to delete selected welds?"};
// The warning for a deletion that would leave the table without any weld.
inline constexpr ScreenText CannotDeleteAll{"Nie możesz usunąć wszytkich zgrzewów!",
                                            "You cannot delete all welds!"};
inline constexpr ScreenText NoGpsData{"Ten zgrzew nie zawiera współrzędnych GPS!",
                                      "This weld contains no GPS data!"};
// The same text is used in both languages.
inline constexpr ScreenText SomeDataError{"Some data error occurred!", "Some data error occurred!"};

// The grid's pop-up menu; "-" marks a separator.
inline constexpr ScreenList<9> GridPopupMenu{
    {"Dodaj do mapy", "Usuń z mapy", "Usuń wszystkie z mapy", "-", "Zmień nazwę operatora",
     "Zmień lokalizację", "Zmień numer referencyjny", "-", "Usuń zaznaczone zgrzewy"},
    {"Add to map", "Remove from map", "Remove all from map", "-", "Change operator name",
     "Change job location", "Change reference number", "-", "Delete selected welds"}};

} // namespace fdx::txt
