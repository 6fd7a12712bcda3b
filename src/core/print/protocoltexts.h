/*
 * Constant screen texts of the protocol and the windows around it, each a pair whose first text is
 * Polish and second English. Nothing here runs; the entries only hold the wording that the
 * protocol template, the wizard, the preview and the reader of saved report files pick from by
 * language.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the welding protocol, its wizard, the report preview and prepared report files.
namespace fdx::txt {

inline constexpr ScreenText ProtocolTitle{"PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO",
                                          "ELECTROFUSION WELDING REPORT"};
inline constexpr ScreenText ProtocolContractor{"Dane wykonawcy", "Contractor name"};
inline constexpr ScreenText ProtocolDate{"Data", "Date"};
inline constexpr ScreenText ProtocolSignature{"Pieczątka i podpis", "Signature"};
// Both texts keep the tags [PAGE#] and [TOTALPAGES#] verbatim, because the report engine finds
// runs by exactly these tags and rewrites them once the sheet count is known. A translation that
// altered a tag would print it as written. For example, the second of five sheets in English reads
// "Page: 2 of 5".
inline constexpr ScreenText ProtocolPageCounter{"Strona: [PAGE#] z [TOTALPAGES#]",
                                                "Page: [PAGE#] of [TOTALPAGES#]"};
inline constexpr ScreenText ProtocolMapAttachment{"Załącznik nr.1 Położenie geograficzne zgrzewów.",
                                                  "Attachment 1. Geolocation of electrofucion welds."};
// Both texts say that the protocol cannot be produced at all.
inline constexpr ScreenText ProtocolApplicationError{
    "Błąd aplikcji, nie można utworzyć protokołu zgrzewania.",
    "Application error. Cannot generate welding report!"};
inline constexpr ScreenText ProtocolGenerating{"Generowanie protokołu zgrzewania",
                                               "Generating welding report"};

// The wizard.
inline constexpr ScreenText WizardCaption{"Protokół zgrzewania", "Welding report"};
// Titles and choices of the wizard's two steps. Step 1 picks all welds or the selected ones and
// whether a map is added. Step 2 previews the map, offering the vertical and horizontal
// orientations named below.
inline constexpr ScreenText WizardStep1Title{"Krok 1: Wybierz zawartość protokołu",
                                             "Step 1: Choose the contents of the report"};
inline constexpr ScreenText WizardAllWelds{"Wszystkie zgrzewy z tabeli", "All welds of the table"};
inline constexpr ScreenText WizardSelectedWelds{"Tylko zaznaczone zgrzewy", "Selected welds only"};
inline constexpr ScreenText WizardMapPage{"Dołącz mapę położenia zgrzewów", "Add the map of the welds"};
// Tells why the map cannot be added: none of the chosen welds has GPS coordinates, or none was
// added to the map.
inline constexpr ScreenText WizardNoGps{
    "Wybrane zgrzewy nie zawierają współrzędnych GPS lub nie dodałeś ich do mapy.",
    "Selected welds contain no GPS data or were not added to map."};
inline constexpr ScreenText WizardGenerate{"Generuj", "Generate"};
inline constexpr ScreenText WizardStep2{"Krok 2: Podgląd mapy", "Step 2: Geolocation preview"};
inline constexpr ScreenText WizardCancel{"Anuluj", "Cancel"};
inline constexpr ScreenText WizardStep2Title{"Krok 2: Podgląd mapy", "Step 2: Geolocation preview"};
inline constexpr ScreenText WizardVertical{"Orientacja pionowa", "Vertical"};
inline constexpr ScreenText WizardHorizontal{"Orientacja pozioma", "Horizontal"};
inline constexpr ScreenText WizardContents{"Wybież zawartość", "Contents"};
// The map could not be drawn into a picture.
inline constexpr ScreenText WizardMapPictureFailed{"Nie można utworzyć obrazu mapy.",
                                                   "Cannot make the picture of the map."};

// The report preview.
inline constexpr ScreenText PreviewCaption{"Podgląd protokołu zgrzewania", "Welding report preview"};
// Commands of the preview window; the trailing ellipsis marks the entries that go on to ask for
// more, such as a file or printer settings.
inline constexpr ScreenText PreviewPrint{"Drukuj...", "Print..."};
inline constexpr ScreenText PreviewPageSetup{"Ustawienia strony...", "Page setup..."};
inline constexpr ScreenText PreviewExportPdf{"Eksport do PDF...", "Export to PDF..."};
inline constexpr ScreenText PreviewExportText{"Eksport do pliku tekstowego...", "Export to text file..."};
inline constexpr ScreenText PreviewSave{"Zapisz protokół...", "Save report..."};
inline constexpr ScreenText PreviewZoomIn{"Powiększ", "Zoom in"};
inline constexpr ScreenText PreviewZoomOut{"Pomniejsz", "Zoom out"};
inline constexpr ScreenText PreviewPageWidth{"Szerokość strony", "Page width"};
inline constexpr ScreenText PreviewWholePage{"Cała strona", "Whole page"};
inline constexpr ScreenText PreviewFirstPage{"Pierwsza strona", "First page"};
inline constexpr ScreenText PreviewPreviousPage{"Poprzednia strona", "Previous page"};
inline constexpr ScreenText PreviewNextPage{"Następna strona", "Next page"};
inline constexpr ScreenText PreviewLastPage{"Ostatnia strona", "Last page"};
inline constexpr ScreenText PreviewClose{"Zamknij", "Close"};
// A page of the page list, and the status line: "%1" the page, "%2" the page count.
inline constexpr ScreenText PreviewPageItem{"Strona %1", "Page %1"};
inline constexpr ScreenText PreviewPageStatus{"Strona %1 z %2", "Page %1 of %2"};
// File dialog filters, each a shown name and a file pattern joined by a vertical bar. Only the
// name differs between the languages; the patterns *.pdf, *.txt and *.fp3 stay the same in both.
inline constexpr ScreenText PreviewPdfFilter{"Dokument PDF|*.pdf", "PDF document|*.pdf"};
inline constexpr ScreenText PreviewTextFilter{"Plik tekstowy|*.txt", "Text file|*.txt"};
inline constexpr ScreenText PreviewReportFilter{"Protokoły zgrzewania|*.fp3", "Fusion protocole|*.fp3"};
inline constexpr ScreenText PreviewPrintFailed{"Nie udało się rozpocząć drukowania.",
                                               "The printing could not start."};

// Prepared report files that cannot be shown.
inline constexpr ScreenText PreparedNotReport{
    "To nie jest zapisany protokół zgrzewania (nieznany nagłówek pliku).",
    "This is not a saved welding report (unknown file header)."};
// Adjacent string literals are joined at compile time into one text per language. The four
// prepared-file texts tell apart an unknown header, a file that ends too soon, damaged contents
// and a file written by a newer program.
inline constexpr ScreenText PreparedTruncated{
    "Plik protokołu zgrzewania jest niekompletny: kończy się przed końcem "
    "protokołu.",
    "The welding report file is incomplete: it ends before the end of "
    "the report."};
inline constexpr ScreenText PreparedDamaged{"Plik protokołu zgrzewania jest uszkodzony.",
                                            "The welding report file is damaged."};
inline constexpr ScreenText PreparedNewer{
    "Plik protokołu zgrzewania zapisała nowsza wersja programu.",
    "The welding report file was saved by a newer version of the program."};

} // namespace fdx::txt
