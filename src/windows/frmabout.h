#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// Names the program and its version, with the credits.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

private:
    QGroupBox* fraAbout1;
    QLabel* lblDesc;
    QGroupBox* fraAbout2;
    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblCopy;
    QPushButton* cmdOK;
};
