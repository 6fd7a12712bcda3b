#pragma once
#include <QString>

class QWidget;

namespace fdx {

// The program's file dialogs. Filters are given as the program stores them ("Description|*.a;*.b|
// ..."); filterIndex picks the entry shown first (from 1; out of range means the first). The
// dialogs are Qt's own (the same on every desktop); the save dialog asks nothing about existing
// files, as the commands ask their own question. An empty name means cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& filter);
QString chooseFileToSave(QWidget* parent, const QString& filter, int filterIndex,
                         const QString& suggestedName);

} // namespace fdx
