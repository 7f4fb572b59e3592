#pragma once

#include "document/projectsettings.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class ColorBox;
class Platform;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings OK accepted, with the pictures it decoded to check them.
struct AcceptedProject {
    ProjectSettings settings;
    QImage background;
    QImage launch;
};

// The project's properties. OK checks the fields and the pictures and hands
// back the accepted settings; it hides the dialog, which keeps its fields.
// The close box (or Escape) leaves without a result, and the owner then
// destroys the dialog.
class frmProp final : public QDialog {
    Q_OBJECT
public:
    // Decodes a picture as the canvas shows it; nothing when it cannot.
    using PictureLoader = std::function<std::optional<QImage>(const QString& path)>;

    frmProp(QWidget* owner, Platform& platform, PictureLoader loadPicture);

    // The fields of a new project (File > New).
    void resetForNewProject();
    // The fields from the stored settings (Tools > Project Properties).
    void fillFromSettings(const ProjectSettings& settings);

    // Shows the dialog modally: current with every field OK stored, or
    // nothing when the dialog was closed without OK.
    std::optional<AcceptedProject> run(const ProjectSettings& current);

    bool closedWithoutOk() const { return m_closed; }

public slots:
    void reject() override;

private:
    void Form_Load();
    void cmdBFF_Click();
    void pickPicture(QLineEdit* box, QString& fileName);
    void pickColour(ColorBox* box);
    void cmdOK_Click();

    Platform& m_platform;
    PictureLoader m_loadPicture;
    ProjectSettings m_current;
    std::optional<AcceptedProject> m_accepted;
    bool FirstTime = true;
    bool m_closed = false;

    QString TempBackFile;
    QString TempLaunchFile;
    std::optional<QString> ShBFF;  // the folder the folder chooser last gave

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
