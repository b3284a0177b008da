/*
 * Shows one label and one drop-down list per router slot and turns the picks into slot module
 * entries. The constructor builds all kSlotRows pairs and reveals those for which a row was given.
 * ok() reads the pairs back as slot name and module text and stores the result before accepting,
 * so modules() is meaningful once the dialog has closed.
 */
#include "slot_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::place;
using ui::twips_to_px;

namespace {

constexpr int kLabelTops[kSlotRows] = {480, 1560, 2640, 3720, 4680};
// Measured inside the frame, in twips. A list stands 480 below its label in the first three rows
// and 360 in the last two; the last one ends at 5040 + 360 = 5400, within the frame's height of
// 5535.
constexpr int kComboTops[kSlotRows] = {960, 2040, 3120, 4080, 5040};
constexpr const char* kNoModule = "(empty)";

}  // namespace

SlotDialog::SlotDialog(const std::vector<SlotRow>& rows, QWidget* parent) : QDialog(parent) {
    setObjectName("frmSlotSel");
    setWindowTitle("Slot Selection");
    setFont(design_font("Arial", 9.75));
    setFixedSize(twips_to_px(7635), twips_to_px(6420));

    auto* frame = new QGroupBox("SLOT Selection", this);
    frame->setObjectName("Frame1");
    frame->setFont(design_font("Arial", 9));
    place(frame, 240, 240, 7215, 5535);

    // A slot the version does not support is greyed, with a legend.
    const QString inactive = "background: palette(dark);";
    auto* legend_box = new QLabel(frame);
    legend_box->setObjectName("Label2");
    legend_box->setStyleSheet(inactive);
    place(legend_box, 3960, 3960, 255, 255);
    auto* legend = new QLabel("Not Supported in This Version", frame);
    legend->setObjectName("Label3");
    place(legend, 4320, 3960, 2700, 255);
    // Hidden explicitly, so that showing the dialog does not bring the legend up; the first
    // unsupported row does.
    legend_box->hide();
    legend->hide();

    for (int i = 0; i < kSlotRows; ++i) {
        auto* label = new QLabel(frame);
        label->setObjectName(QString("Label1_%1").arg(i));
        place(label, 240, kLabelTops[i], 2775, 375);
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QString("Combo1_%1").arg(i));
        place(combo, 240, kComboTops[i], 2775, 360);
        // Each list starts at "(empty)", which stays the way back to no
        // module.
        combo->addItem(kNoModule);
        label->hide();
        combo->hide();
        // With two rows given, pairs 0 and 1 are shown and the rest stay hidden with an empty
        // label. Rows beyond kSlotRows are not shown.
        if (i < static_cast<int>(rows.size())) {
            const SlotRow& row = rows[static_cast<std::size_t>(i)];
            label->setText(QString::fromStdString(row.name));
            for (const auto& module : row.modules) combo->addItem(QString::fromStdString(module));
            // The grey is a background only; the list itself stays enabled.
            if (row.unsupported) {
                label->setStyleSheet(inactive);
                combo->setStyleSheet(inactive);
                legend_box->show();
                legend->show();
            }
            label->show();
            combo->show();
        }
        labels_.push_back(label);
        combos_.push_back(combo);
    }

    auto* ok = new QPushButton("O K", this);
    ok->setObjectName("Close");
    place(ok, 5760, 5880, 1695, 495);
    // Closing the window or pressing Escape does not pass through ok().
    connect(ok, &QPushButton::clicked, this, &SlotDialog::ok);
}

// Hidden pairs are handed over too, with an empty name and "(empty)" as the module, so
// slot_modules_from() receives kSlotRows pairs in slot order whatever the model.
void SlotDialog::ok() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < kSlotRows; ++i)
        rows.emplace_back(labels_[i]->text().toStdString(), combos_[i]->currentText().toStdString());
    modules_ = slot_modules_from(rows);
    accept();
}

}  // namespace tw::designer
