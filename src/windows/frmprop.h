#pragma once

#include "document/projectsettings.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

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
//
// Each field shows its setting as far as it can: a list shows a value none of
// its entries stands for as an entry of its own. OK stores a field only where
// the user changed what it shows, so a value a field cannot show exactly (a
// control character in a name, a list value from the file, more characters
// than a colour box holds) is kept as it was.
class frmProp final : public QDialog {
    Q_OBJECT
public:
    // Decodes a picture as the canvas shows it; nothing when it cannot.
    using PictureLoader = std::function<std::optional<QImage>(const QString& path)>;

    frmProp(QWidget* owner, Platform& platform, PictureLoader loadPicture);

    // The fields of a new project (File > New): the defaults, and nothing of
    // the skin before, its kept lines included.
    void resetForNewProject();
    // The fields from the stored settings (Tools > Project Properties).
    void fillFromSettings(const ProjectSettings& settings);

    // Shows the dialog modally: the settings it was filled from with every
    // field OK stored, or nothing when the dialog was closed without OK.
    std::optional<AcceptedProject> run();

    bool closedWithoutOk() const { return m_closed; }

public slots:
    void reject() override;

private:
    void Form_Load();
    // A field and the setting it shows, which OK stores only when the user changed it.
    struct Field {
        QWidget* widget = nullptr;
        std::string ProjectSettings::*value = nullptr; // nullptr for the logo's list
        const QStringList* values = nullptr;           // a list's: what each entry stands for
        std::string ProjectSettings::*title = nullptr; // a path's file name, set with it
        bool colorNumber = false; // the box shows the colour its decimal text stands for
    };
    void showField(const Field& field, const ProjectSettings& s);
    void storeField(const Field& field, ProjectSettings& s) const;
    bool changed(const QWidget* field) const;
    void cmdBFF_Click();
    void pickPicture(QLineEdit* box);
    void pickColor(ColorBox* box);
    void cmdOK_Click();

    Platform& m_platform;
    PictureLoader m_loadPicture;
    std::vector<Field> m_fields;
    ProjectSettings m_filled;                // the settings the fields were filled from
    QHash<const QWidget*, QVariant> m_shown; // what each field showed then
    std::optional<AcceptedProject> m_accepted;
    bool m_firstTime = true;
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
