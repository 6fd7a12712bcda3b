#pragma once
// The service's own small pages the program opens: landing, login, registration, password
// reset and help, and an index of the stub's addresses.
#include <QByteArray>
#include <QString>

namespace fdx::stub {

inline constexpr char kAuthPath[] = "/App/Weldhub/public/auth/";
inline constexpr char kMapPath[] = "/App/Weldhub/public/map/show";
inline constexpr char kLandingPath[] = "/App/Weldhub/public/auth/fusiondesk-landing-page";
inline constexpr char kRegisterPath[] = "/App/Weldhub/public/auth/register";
inline constexpr char kForgotPasswordPath[] = "/App/Weldhub/public/auth/forgot-password";
inline constexpr char kHelpPath[] = "/App/Weldhub/public/auth/fusiondesk-help-landing-page";
inline constexpr char kManifestPath[] = "/ftp/Fusiondesk.xml";

QByteArray indexPage();
QByteArray landingPage();
QByteArray registrationPage();
QByteArray passwordResetPage();
// The help landing page in Polish for the language tag "PL", else in English.
QByteArray helpPage(const QString& languageTag);
// Greets the user; the password is never shown.
QByteArray loginPage(const QString& user);
QByteArray notFoundPage(const QString& what);

} // namespace fdx::stub
