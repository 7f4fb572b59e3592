#pragma once

#include <QDialog>

#include <optional>

class ColorBox;
class frmMain;
class Platform;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SkinDocument;

// The project's properties. OK stores every field into the settings and opens
// the project on the main window; it hides the dialog, which keeps its fields.
// The close box (or Escape) leaves without storing, and the owner then
// destroys the dialog.
class frmProp final : public QDialog {
    Q_OBJECT
public:
    frmProp(frmMain& main, SkinDocument& document, Platform& platform);

    // The fields of a new project (File > New).
    void resetForNewProject();
    // The fields from the stored settings (Tools > Project Properties).
    void fillFromSettings();

    bool closedWithoutOk() const { return m_closed; }

    QString TempBackFile;
    QString TempLaunchFile;
    std::optional<QString> ShBFF;  // the folder the folder chooser last gave

public slots:
    void reject() override;

private:
    void Form_Load();
    void cmdBFF_Click();
    void pickPicture(QLineEdit* box, QString& fileName);
    void pickColour(ColorBox* box);
    void cmdOK_Click();

    frmMain& m_main;
    SkinDocument& m_document;
    Platform& m_platform;
    bool FirstTime = true;
    bool m_closed = false;

    QLabel* lblSkinName;
    QLineEdit* txtSkinName;
    QLabel* lblAuthor;
    QLineEdit* txtAuthor;
    QLabel* lblWork;
    QLineEdit* txtWork;
    QPushButton* cmdBFF;
    QGroupBox* fraMain;
    QLabel* lblBack;
    QLineEdit* txtBack;
    QPushButton* cmdOpenBack;
    QLabel* lblLaunch;
    QLineEdit* txtLaunch;
    QPushButton* cmdOpenLaunch;
    QLabel* lblLogo;
    QComboBox* cboLogo;
    QGroupBox* fraAttrib;
    QLabel* Label4;
    ColorBox* txtDefColor;
    QLabel* lblTrans;
    QComboBox* cboTrans[2];
    QLabel* lblAlign;
    QComboBox* cboAlign;
    QGroupBox* fraMenu;
    QLabel* lblBar1;
    ColorBox* txtBar1;
    QLabel* lblBar2;
    ColorBox* txtBar2;
    QLabel* Label1;
    ColorBox* txtMenu1;
    QLabel* Label2;
    ColorBox* txtMenu2;
    QLabel* Label3;
    QPushButton* cmdOK;
};
