// frmAbout: the product title, the program's version and a legal notice.
#pragma once

#include <QDialog>

namespace tw::ui {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(const QString& program_folder, QWidget* parent = nullptr);
};

}  // namespace tw::ui
