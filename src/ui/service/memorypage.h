#pragma once
#include "core/service/memoryexchange.h"
#include "ui/service/servicepage.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace fdx {

// "Vinculum i Pamięć zgrzewów": the weld and memory page reads, the memory pointers, the EEPROM
// write lock and tests, the serial flash erase, the Vinculum chip's commands and lines, and the
// lamp and cable tests. A field that holds no number gets a message naming it; nothing is sent.
class TMemoryPage final : public TServicePage {
    Q_OBJECT
  public:
    // arm: whether the connected welder has an ARM controller, asked at each read.
    TMemoryPage(ServiceCommandRunner& runner, std::function<bool()> arm, QWidget* parent = nullptr);

    void readWeld();
    void readPage();
    void readWeldPage();
    // The buttons beside the weld number: one down (not below 0) or up, then that weld is read.
    void stepWeld(int step);
    void readMemoryState();
    void writePointer(MemoryPointer which);
    // "SF ERASE": asks first; "No" sends nothing.
    void eraseSerialFlash();
    void sendVinculum(int tag);

  private:
    QWidget* buildReads();
    QWidget* buildPointers();
    QWidget* buildVinculum();
    QWidget* buildLamps();
    // Adds one to the edit's number when the box is ticked.
    static void increment(QCheckBox* box, QLineEdit* edit);

    MemoryExchange memory_;
    std::function<bool()> arm_;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit47 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CBShowCmd = nullptr;
};

} // namespace fdx
