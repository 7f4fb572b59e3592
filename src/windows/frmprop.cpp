#include "frmprop.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "colorbox.h"
#include "document/numbertext.h"
#include "document/skinitem.h"
#include "linetextvalidator.h"
#include "messages.h"
#include "platform.h"
#include "skinini/skinfiles.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QStringList kTransparencies = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5",
                                     "0.4", "0.3", "0.2", "0.1", "0.0"};
const QStringList kAlignments = {"Left", "Right"};
const QStringList kLogoPlaces = {"Centered", "Top Left", "Top Right", "Bottom Left",
                                 "Bottom Right"};

// Creates one control: its name, its rectangle in twips and, for labels,
// buttons and frames, its caption.
template <typename Widget, typename... Caption>
Widget* Make(QWidget* parent, const char* name, QRect twips, const Caption*... caption)
{
    auto* widget = new Widget(QLatin1String(caption)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect twips)
{
    auto* label = Make<QLabel>(parent, name, twips, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Selects the entry with this text, or nothing when no entry has it.
void SelectText(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

frmProp::frmProp(QWidget* owner, Platform& platform, PictureLoader loadPicture)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_platform(platform), m_loadPicture(std::move(loadPicture))
{
    setObjectName(QStringLiteral("frmProp"));
    setWindowTitle(QStringLiteral("Tavel Project Properties"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 7335, 4035).size());
    setFont(DialogFont());

    lblSkinName = MakeLabel(this, "lblSkinName", "Skin Name:", {240, 240, 975, 255});
    txtSkinName = Make<QLineEdit>(this, "txtSkinName", {1320, 240, 2175, 285});
    lblAuthor = MakeLabel(this, "lblAuthor", "Author:", {240, 600, 615, 255});
    txtAuthor = Make<QLineEdit>(this, "txtAuthor", {1320, 600, 2175, 285});
    lblWork = MakeLabel(this, "lblWork", "Working Directory:", {3840, 240, 1455, 255});
    txtWork = Make<QLineEdit>(this, "txtWork", {3840, 600, 2775, 285});
    txtWork->setReadOnly(true);
    // The skin name goes into skin.ini; the paths are the file system's own.
    txtSkinName->setValidator(new LineTextValidator(txtSkinName));
    txtAuthor->setValidator(new LineTextValidator(txtAuthor));
    cmdBFF = Make<QPushButton>(this, "cmdBFF", {6720, 600, 375, 255}, "...");

    fraMain = Make<QGroupBox>(this, "fraMain", {240, 960, 3375, 1575}, "Main");
    lblBack = MakeLabel(fraMain, "lblBack", "Background:", {240, 360, 975, 255});
    txtBack = Make<QLineEdit>(fraMain, "txtBack", {1200, 360, 1455, 285});
    cmdOpenBack = Make<QPushButton>(fraMain, "cmdOpenBack", {2760, 360, 375, 255}, "...");
    lblLaunch = MakeLabel(fraMain, "lblLaunch", "Launch:", {240, 720, 1095, 255});
    txtLaunch = Make<QLineEdit>(fraMain, "txtLaunch", {1200, 720, 1455, 285});
    cmdOpenLaunch = Make<QPushButton>(fraMain, "cmdOpenLaunch", {2760, 720, 375, 255}, "...");
    lblLogo = MakeLabel(fraMain, "lblLogo", "Logo:", {240, 1080, 495, 255});
    cboLogo = Make<QComboBox>(fraMain, "cboLogo", {1200, 1080, 1455, 315});

    fraAttrib = Make<QGroupBox>(this, "fraAttrib", {3840, 960, 3255, 1575}, "Attributes");
    Label4 = MakeLabel(fraAttrib, "Label4", "Default Font Color:   #", {240, 360, 1695, 255});
    txtDefColor = Make<ColorBox>(fraAttrib, "txtDefColor", {1920, 360, 975, 285});
    lblTrans = MakeLabel(fraAttrib, "lblTrans", "Default Transparency:", {240, 720, 1575, 255});
    cboTrans[0] = Make<QComboBox>(fraAttrib, "cboTrans", {1920, 720, 975, 315});
    lblAlign = MakeLabel(fraAttrib, "lblAlign", "Default Alignment:", {240, 1080, 1455, 255});
    cboAlign = Make<QComboBox>(fraAttrib, "cboAlign", {1920, 1080, 975, 315});

    fraMenu = Make<QGroupBox>(this, "fraMenu", {240, 2640, 6855, 1215}, "Menu Attributes");
    lblBar1 = MakeLabel(fraMenu, "lblBar1", "Bar Color 1:    #", {360, 360, 1335, 255});
    txtBar1 = Make<ColorBox>(fraMenu, "txtBar1", {1560, 360, 735, 285});
    lblBar2 = MakeLabel(fraMenu, "lblBar2", "Bar Color 2:    #", {360, 720, 1335, 255});
    txtBar2 = Make<ColorBox>(fraMenu, "txtBar2", {1560, 720, 735, 285});
    Label1 = MakeLabel(fraMenu, "Label1", "Menu Color 1:   #", {2520, 360, 1335, 255});
    txtMenu1 = Make<ColorBox>(fraMenu, "txtMenu1", {3840, 360, 735, 285});
    Label2 = MakeLabel(fraMenu, "Label2", "Menu Color 2:   #", {2520, 720, 1335, 255});
    txtMenu2 = Make<ColorBox>(fraMenu, "txtMenu2", {3840, 720, 735, 285});
    Label3 = MakeLabel(fraMenu, "Label3", "Transparency:", {4800, 360, 1095, 255});
    cboTrans[1] = Make<QComboBox>(fraMenu, "cboTrans", {5880, 360, 735, 315});
    cmdOK = Make<QPushButton>(fraMenu, "cmdOK", {4800, 720, 1815, 375}, "&OK");
    cmdOK->setDefault(true);
    // Each box is named by its label for screen readers, and the pickers by what they pick.
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {lblSkinName, txtSkinName}, {lblAuthor, txtAuthor}, {lblWork, txtWork},
        {lblBack, txtBack},         {lblLaunch, txtLaunch}, {lblLogo, cboLogo},
        {Label4, txtDefColor},      {lblTrans, cboTrans[0]}, {lblAlign, cboAlign},
        {lblBar1, txtBar1},         {lblBar2, txtBar2},     {Label1, txtMenu1},
        {Label2, txtMenu2},         {Label3, cboTrans[1]}};
    for (const auto& [label, box] : buddies)
        label->setBuddy(box);
    cmdBFF->setAccessibleName(QStringLiteral("Choose the working folder"));
    cmdOpenBack->setAccessibleName(QStringLiteral("Choose the background picture"));
    cmdOpenLaunch->setAccessibleName(QStringLiteral("Choose the launch picture"));
    cboTrans[0]->setProperty("Index", 0);
    cboTrans[1]->setProperty("Index", 1);

    const QWidget* focusOrder[] = {txtSkinName, txtAuthor,  txtWork,     txtBack,     cmdOpenBack,
                                   txtLaunch,   cmdOpenLaunch, cboLogo,  txtDefColor, cboTrans[0],
                                   cboAlign,    txtBar1,    txtBar2,     txtMenu1,    txtMenu2,
                                   cboTrans[1], cmdOK,      cmdBFF};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(const_cast<QWidget*>(focusOrder[i - 1]), const_cast<QWidget*>(focusOrder[i]));

    connect(cmdBFF, &QPushButton::clicked, this, &frmProp::cmdBFF_Click);
    connect(cmdOpenBack, &QPushButton::clicked, this,
            [this] { pickPicture(txtBack, TempBackFile); });
    connect(cmdOpenLaunch, &QPushButton::clicked, this,
            [this] { pickPicture(txtLaunch, TempLaunchFile); });
    for (ColorBox* box : {txtDefColor, txtBar1, txtBar2, txtMenu1, txtMenu2})
        connect(box, &ColorBox::clicked, this, [this, box] { pickColour(box); });
    connect(cmdOK, &QPushButton::clicked, this, &frmProp::cmdOK_Click);

    Form_Load();
    txtSkinName->setFocus();
}

void frmProp::Form_Load()
{
    FirstTime = true;
    for (QComboBox* list : cboTrans) {
        list->addItems(kTransparencies);
        list->setCurrentIndex(-1);
    }
    cboAlign->addItems(kAlignments);
    cboAlign->setCurrentIndex(-1);
    cboLogo->addItems(kLogoPlaces);
    cboLogo->setCurrentIndex(-1);
}

void frmProp::resetForNewProject()
{
    for (QLineEdit* box : {txtSkinName, txtAuthor, txtWork, txtBack, txtLaunch})
        box->clear();
    TempBackFile.clear();
    TempLaunchFile.clear();
    cboLogo->setCurrentIndex(0);
    txtDefColor->setColour(kWhite);
    SelectText(cboTrans[0], QStringLiteral("0.5"));
    cboAlign->setCurrentIndex(0);
    for (ColorBox* box : {txtBar1, txtBar2, txtMenu1, txtMenu2})
        box->clear();
    cboTrans[1]->setCurrentIndex(-1);
}

void frmProp::fillFromSettings(const ProjectSettings& s)
{
    txtSkinName->setText(FromUtf8(s.SkinName));
    txtAuthor->setText(FromUtf8(s.Author));
    txtWork->setText(FromUtf8(s.WorkDir));
    txtBack->setText(FromUtf8(s.BackFile));
    TempBackFile = FromUtf8(s.BackTitle);
    txtLaunch->setText(FromUtf8(s.LaunchFile));
    TempLaunchFile = FromUtf8(s.LaunchTitle);
    if (s.LogoType >= 0)
        cboLogo->setCurrentIndex(s.LogoType);
    txtDefColor->setColour(static_cast<std::int32_t>(ReadWholeNumber(s.DefColor).value_or(0)));
    if (!s.DefTrans.empty())
        SelectText(cboTrans[0], FromUtf8(s.DefTrans));
    if (const auto align = ReadWholeNumber(s.DefAlign))
        cboAlign->setCurrentIndex(static_cast<int>(*align));
    txtBar1->setText(FromUtf8(s.BarColor1));
    txtBar2->setText(FromUtf8(s.BarColor2));
    if (!s.BarTrans.empty())
        SelectText(cboTrans[1], FromUtf8(s.BarTrans));
    txtMenu1->setText(FromUtf8(s.MenuColor1));
    txtMenu2->setText(FromUtf8(s.MenuColor2));
}

std::optional<AcceptedProject> frmProp::run(const ProjectSettings& current)
{
    m_current = current;
    m_accepted.reset();
    exec();
    return std::move(m_accepted);
}

void frmProp::reject()
{
    m_closed = true;
    QDialog::reject();
}

void frmProp::cmdBFF_Click()
{
    ShBFF = m_platform.BrowseForFolder(this, Messages::FolderTitle, txtWork->text());
    if (!ShBFF)
        return;
    CreateSubfolder(PathFromUtf8(ToUtf8(*ShBFF)), ToUtf8(Messages::NewFolderName));
    txtWork->setText(*ShBFF);
}

void frmProp::pickPicture(QLineEdit* box, QString& fileName)
{
    const Platform::PickedFile picked =
        m_platform.PickJpegFile(this, PictureStartFolder(box->text(), txtWork->text()));
    box->setText(picked.path);
    fileName = picked.fileName;
}

void frmProp::pickColour(ColorBox* box)
{
    if (const auto colour = m_platform.PickColor(this, box->startColour()))
        box->setColour(*colour);
}

void frmProp::cmdOK_Click()
{
    if (txtSkinName->text().isEmpty()) {
        m_platform.ShowMessage(this, Messages::NoSkinName);
        txtSkinName->setFocus();
        return;
    }
    if (txtWork->text().isEmpty()) {
        m_platform.ShowMessage(this, Messages::NoWorkDir);
        txtWork->setFocus();
        return;
    }
    // Both pictures must load before anything is stored.
    QImage pictures[2];
    QLineEdit* pictureBoxes[2] = {txtBack, txtLaunch};
    for (int i = 0; i < 2; ++i) {
        const auto picture = m_loadPicture(pictureBoxes[i]->text());
        if (!picture) {
            m_platform.ShowMessage(this, Messages::PictureNotLoadable(pictureBoxes[i]->text()));
            pictureBoxes[i]->setFocus();
            return;
        }
        pictures[i] = *picture;
    }
    // A path typed into a box names its file as a choice does, so the path
    // and the file name written and copied always belong together.
    TempBackFile = QFileInfo(txtBack->text()).fileName();
    TempLaunchFile = QFileInfo(txtLaunch->text()).fileName();

    ProjectSettings s = m_current;
    s.SkinName = ToUtf8(txtSkinName->text());
    s.Author = ToUtf8(txtAuthor->text());
    s.WorkDir = ToUtf8(txtWork->text());
    s.BackFile = ToUtf8(txtBack->text());
    s.BackTitle = ToUtf8(TempBackFile);
    s.LaunchFile = ToUtf8(txtLaunch->text());
    s.LaunchTitle = ToUtf8(TempLaunchFile);
    s.LogoType = static_cast<std::int16_t>(cboLogo->currentIndex());
    s.DefColor = std::to_string(txtDefColor->colour().value_or(kWhite));
    s.DefTrans = ToUtf8(cboTrans[0]->currentText());
    s.DefAlign = std::to_string(cboAlign->currentIndex());
    s.BarColor1 = ToUtf8(txtBar1->text());
    s.BarColor2 = ToUtf8(txtBar2->text());
    s.BarTrans = ToUtf8(cboTrans[1]->currentText());
    s.MenuColor1 = ToUtf8(txtMenu1->text());
    s.MenuColor2 = ToUtf8(txtMenu2->text());

    if (FirstTime)
        m_platform.ShowMessage(this, Messages::PropertiesHint);
    m_accepted = AcceptedProject{std::move(s), pictures[0], pictures[1]};
    FirstTime = false;
    accept();
}
