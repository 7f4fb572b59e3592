#include "frmmain.h"

#include "artwork.h"
#include "canvas/canvasview.h"
#include "canvas/picturebox.h"
#include "canvas/qtforms.h"
#include "canvas/tvborder.h"
#include "document/skindocument.h"
#include "document/units.h"
#include "frmabout.h"
#include "frmini.h"
#include "frmpreview.h"
#include "frmprop.h"
#include "messages.h"
#include "platform.h"
#include "skinini/codepage.h"
#include "skinini/skinfiles.h"
#include "skinini/skinini.h"
#include "version.h"

#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

struct PanelLook {
    const char* text;
    const char* toolTip;
    int width;  // pixels
};

constexpr PanelLook kPanels[] = {{"Attrib", "Attribute", 75},
                                 {"X", "X", 35},
                                 {"Y", "Y", 35},
                                 {"Trans", "Transparency", 50},
                                 {"Align", "Alignment", 50}};

} // namespace

frmMain::frmMain(SkinDocument& document, Platform& platform)
    : m_document(document), m_platform(platform), m_commands(document, platform, this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavel v%1.%2.%3 by Pennon")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor)
                       .arg(kVersionPatch));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    setCentralWidget(client);

    buildAddButtons(client);
    auto* image1 = new QLabel(client);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(TwipsRect(0, 4800, 1950, 1500));
    image1->setPixmap(DashboardLettering(devicePixelRatioF()));
    image1->setAccessibleName(QStringLiteral("EvoX"));

    m_canvas = new CanvasView(m_document, client, TwipsRect(1920, 0, 0, 0).topLeft());
    connect(m_canvas, &CanvasView::itemPressed, this,
            [this](const ItemKind*, int, Qt::MouseButton button) { ToggleCarry(button); });
    connect(m_canvas, &CanvasView::itemReleased, this,
            [this](const ItemKind* kind, int index, Qt::MouseButton button) {
                itemReleased(kind, index, button, QCursor::pos());
            });
    // The keyboard's way to an item's menu: as a right click on the focused item.
    connect(m_canvas, &CanvasView::itemMenuKey, this,
            [this](const ItemKind* kind, int index, QPoint at) {
                itemReleased(kind, index, Qt::RightButton, at);
                ShowItemStatus();
            });
    connect(m_canvas, &CanvasView::itemClicked, this, [this] { ShowItemStatus(); });
    connect(m_canvas, &CanvasView::backgroundMoved, this, &frmMain::carryMove);
    ProjectSettings& s = m_document.settings;
    connect(m_canvas, &CanvasView::backgroundDoubleClicked, this, [this, &s] {
        choosePicture(m_canvas->backPicture(), s.BackFile, s.BackTitle, true);
    });
    // A cancelled choice takes the launch picture out of the project.
    connect(m_canvas, &CanvasView::launchDoubleClicked, this, [this, &s] {
        choosePicture(m_canvas->launchPicture(), s.LaunchFile, s.LaunchTitle, false);
    });

    buildStatusBar();
    buildMenus();

    const QSize clientSize = TwipsRect(0, 0, 10080, 6120).size();
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height() +
                                   statusBar()->sizeHint().height());
}

frmMain::~frmMain() = default;

void frmMain::buildAddButtons(QWidget* client)
{
    for (const ItemKind& kind : kItemKinds) {
        const std::size_t row = KindOrder(kind);
        auto* button = new QPushButton(FromUtf8(kind.buttonCaption), client);
        button->setObjectName(FromUtf8(kind.button));
        button->setToolTip(FromUtf8(kind.toolTip));
        button->setFont(NarrowBoldFont(14.25));
        button->setGeometry(TwipsRect(120, 120 + 600 * double(row), 1575, 495));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, &kind] { m_commands.add(kind); });
        m_addButtons[row] = button;
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    bar->setFont(DialogFont());
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        auto* panel = new QLabel(QLatin1String(kPanels[i].text), bar);
        panel->setObjectName(QStringLiteral("stbMainPanel%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setToolTip(QLatin1String(kPanels[i].toolTip));
        panel->setAccessibleName(QLatin1String(kPanels[i].toolTip));
        panel->setFixedWidth(kPanels[i].width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels[i] = panel;
    }
}

QAction* frmMain::addEntry(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

void frmMain::buildMenus()
{
    const auto addMenu = [this](QMenu* parent, const char* name, const char* caption) {
        QMenu* menu = parent ? parent->addMenu(QLatin1String(caption))
                             : menuBar()->addMenu(QLatin1String(caption));
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    const auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* mnuFile = addMenu(nullptr, "mnuFile", "&File");
    QAction* mnuFileNew = addEntry(mnuFile, "mnuFileNew", "&New");
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileSave = addEntry(mnuFile, "mnuFileSave", "&Save INI");
    mnuFileSaveAs = addEntry(mnuFile, "mnuFileSaveAs", "Save &Project");
    addSeparator(mnuFile, "mnuFileH1");
    QAction* mnuFileExit = addEntry(mnuFile, "mnuFileExit", "E&xit");
    mnuFileSave->setEnabled(false);
    mnuFileSaveAs->setEnabled(false);
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::mnuFileSaveAs_Click);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    mnuTools = addMenu(nullptr, "mnuTools", "&Tools");
    QAction* mnuToolsProp = addEntry(mnuTools, "mnuToolsProp", "&Project Properties");
    mnuTools->menuAction()->setEnabled(false);
    connect(mnuToolsProp, &QAction::triggered, this, &frmMain::mnuToolsProp_Click);

    mnuView = addMenu(nullptr, "mnuView", "&View");
    QAction* mnuViewSkin = addEntry(mnuView, "mnuViewSkin", "&Preview Skin");
    QAction* mnuViewINI = addEntry(mnuView, "mnuViewINI", "&Preview INI");
    addSeparator(mnuView, "mnuViewH1");
    mnuViewBack = addEntry(mnuView, "mnuViewBack", "&Background Image");
    mnuViewLaunch = addEntry(mnuView, "mnuViewLaunch", "&Launch Image");
    addSeparator(mnuView, "mnuViewH2");
    mnuViewTV = addEntry(mnuView, "mnuViewTV", "&TV Border");
    for (QAction* checkable : {mnuViewBack, mnuViewLaunch, mnuViewTV})
        checkable->setCheckable(true);
    mnuViewBack->setChecked(true);
    mnuView->menuAction()->setEnabled(false);
    connect(mnuViewSkin, &QAction::triggered, this, &frmMain::mnuViewSkin_Click);
    connect(mnuViewINI, &QAction::triggered, this, &frmMain::mnuViewINI_Click);
    connect(mnuViewBack, &QAction::triggered, this, [this] { showBackgroundPage(true); });
    connect(mnuViewLaunch, &QAction::triggered, this, [this] { showBackgroundPage(false); });
    connect(mnuViewTV, &QAction::toggled, m_canvas->tvBorder(), &QWidget::setVisible);

    QMenu* mnuHelp = addMenu(nullptr, "mnuHelp", "&Help");
    QAction* mnuHelpAbout = addEntry(mnuHelp, "mnuHelpAbout", "&About");
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    // The item menu never shows in the bar; a right release pops it up.
    mnuItem = new QMenu(QStringLiteral("Item"), this);
    mnuItem->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setVisible(false);
    mnuItemAttrib = addEntry(mnuItem, "mnuItemAttrib", "Attribute");
    mnuItemAttrib->setEnabled(false);
    addSeparator(mnuItem, "mnuItemH1");
    QAction* mnuItemColor = addEntry(mnuItem, "mnuItemColor", "&Color");
    QAction* mnuItemTrans = addEntry(mnuItem, "mnuItemTrans", "&Transparency");
    QMenu* mnuItemAlign = addMenu(mnuItem, "mnuItemAlign", "&Alignment");
    mnuItemAlignLeft = addEntry(mnuItemAlign, "mnuItemAlignLeft", "&Left");
    mnuItemAlignRight = addEntry(mnuItemAlign, "mnuItemAlignRight", "&Right");
    mnuItemAlignLeft->setCheckable(true);
    mnuItemAlignRight->setCheckable(true);
    QAction* mnuItemX = addEntry(mnuItem, "mnuItemX", "&X Position");
    QAction* mnuItemY = addEntry(mnuItem, "mnuItemY", "&Y Position");
    addSeparator(mnuItem, "mnuItemH2");
    QAction* mnuItemDelete = addEntry(mnuItem, "mnuItemDelete", "&Delete");
    connect(mnuItemColor, &QAction::triggered, this, [this] { m_commands.color(); });
    connect(mnuItemTrans, &QAction::triggered, this, [this] { m_commands.transparency(); });
    connect(mnuItemAlignLeft, &QAction::triggered, this, [this] { m_commands.alignLeft(); });
    connect(mnuItemAlignRight, &QAction::triggered, this, [this] { m_commands.alignRight(); });
    connect(mnuItemX, &QAction::triggered, this, [this] { m_commands.xPosition(); });
    connect(mnuItemY, &QAction::triggered, this, [this] { m_commands.yPosition(); });
    connect(mnuItemDelete, &QAction::triggered, this, [this] { m_commands.remove(); });
}

// --- Project properties ---------------------------------------------------

frmProp& frmMain::propertiesDialog()
{
    if (!m_prop)
        m_prop = new frmProp(*this, m_document, m_platform);
    return *m_prop;
}

void frmMain::showProperties(frmProp& dialog)
{
    dialog.exec();
    if (dialog.closedWithoutOk())
        delete &dialog;
}

void frmMain::mnuFileNew_Click()
{
    frmProp& dialog = propertiesDialog();
    dialog.resetForNewProject();
    showProperties(dialog);
}

void frmMain::mnuToolsProp_Click()
{
    frmProp& dialog = propertiesDialog();
    dialog.fillFromSettings();
    showProperties(dialog);
}

std::optional<QImage> frmMain::loadPicture(const QString& path, QSize logicalSize)
{
    auto picture = m_platform.LoadPicture(path, logicalSize * devicePixelRatioF());
    if (picture)
        picture->setDevicePixelRatio(devicePixelRatioF());
    return picture;
}

std::optional<QImage> frmMain::loadCanvasPicture(const QString& path)
{
    return loadPicture(path, TwipsRect(0, 0, kCanvasWidth, kCanvasHeight).size());
}

void frmMain::ApplyProject(const QImage& background, const QImage& launch)
{
    if (mnuViewBack->isChecked())
        for (QPushButton* button : m_addButtons)
            button->setEnabled(true);
    m_canvas->setPagesEnabled(true);
    mnuFileSave->setEnabled(true);
    mnuFileSaveAs->setEnabled(true);
    mnuTools->menuAction()->setEnabled(true);
    mnuView->menuAction()->setEnabled(true);
    m_canvas->backPicture()->setPicture(background);
    m_canvas->launchPicture()->setPicture(launch);
}

// --- Skin text and saving -------------------------------------------------

void frmMain::BuildSkinIni()
{
    m_document.settings.IniText = ::BuildSkinIni(m_document);
    if (!m_ini)
        m_ini = new frmINI(this);
    m_ini->setIniText(m_document.settings.IniText);
}

std::optional<std::string> frmMain::buildSkinIniForSaving()
{
    if (m_document.settings.BackFile.empty()) {
        m_platform.ShowMessage(this, Messages::NoBackground);
        return std::nullopt;
    }
    BuildSkinIni();
    const std::string broken = ValueBreakingLines(m_document);
    if (!broken.empty()) {
        m_platform.ShowMessage(this, Messages::ValueWithLineBreak(FromUtf8(broken)));
        return std::nullopt;
    }
    EncodedText encoded = ToWindows1252(m_ini->iniText());
    if (!encoded.ok()) {
        m_platform.ShowMessage(this, Messages::TextNotEncodable(FromUtf8(encoded.unencodable)));
        return std::nullopt;
    }
    return std::move(encoded.bytes);
}

bool frmMain::SaveText(const std::string& bytes, const std::filesystem::path& file)
{
    if (!ReplaceFile(file, bytes + "\r\n")) {
        m_platform.ShowMessage(this, Messages::SaveTextFailed);
        return false;
    }
    return true;
}

void frmMain::mnuFileSave_Click()
{
    const auto bytes = buildSkinIniForSaving();
    if (bytes && SaveText(*bytes, PathFromUtf8(m_document.settings.WorkDir) / "skin.ini"))
        m_platform.ShowMessage(this, Messages::IniSaved, Platform::MessageStyle::Exclamation);
}

void frmMain::mnuFileSaveAs_Click()
{
    const auto bytes = buildSkinIniForSaving();
    if (!bytes)
        return;
    const ProjectSettings& s = m_document.settings;
    // Checked before anything is written, so a refused save leaves no folder behind.
    if (!IsPlainFolderName(s.SkinName)) {
        m_platform.ShowMessage(this, Messages::SkinNameNotFolder(FromUtf8(s.SkinName)));
        return;
    }

    const std::filesystem::path workDir = PathFromUtf8(s.WorkDir);
    const std::filesystem::path skinFolder = workDir / PathFromUtf8(s.SkinName);
    const bool copied =
        CreateSubfolder(workDir, s.SkinName) &&
        CopyFileReplacing(PathFromUtf8(s.BackFile), skinFolder / PathFromUtf8(s.BackTitle)) &&
        (s.LaunchFile.empty() ||
         CopyFileReplacing(PathFromUtf8(s.LaunchFile), skinFolder / PathFromUtf8(s.LaunchTitle)));
    if (!copied) {
        m_platform.ShowMessage(this, Messages::SaveProjectFailed);
        return;
    }
    if (SaveText(*bytes, skinFolder / "skin.ini"))
        m_platform.ShowMessage(this, Messages::ProjectSaved, Platform::MessageStyle::Exclamation);
}

// --- Views ------------------------------------------------------------------

void frmMain::mnuViewINI_Click()
{
    BuildSkinIni();
    m_ini->exec();
    // Closing the preview discards it; the next build makes a new one.
    delete m_ini;
}

void frmMain::BuildPreview(frmPreview& preview)
{
    m_document.forEachItem([&preview](const SkinItem& item) { preview.addSample(item); });
}

void frmMain::mnuViewSkin_Click()
{
    // A picture that no longer loads gives a preview without picture.
    const QImage picture = loadPicture(FromUtf8(m_document.settings.BackFile),
                                       TwipsRect(0, 0, 9600, 7200).size())
                               .value_or(QImage());
    frmPreview preview(this, picture);
    BuildPreview(preview);
    preview.exec();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::showBackgroundPage(bool background)
{
    m_canvas->showBackgroundPage(background);
    mnuViewBack->setChecked(background);
    mnuViewLaunch->setChecked(!background);
    for (QPushButton* button : m_addButtons)
        button->setEnabled(background);
}

void frmMain::choosePicture(PictureBox* view, std::string& file, std::string& fileName,
                            bool keepOnCancel)
{
    const Platform::PickedFile picked = m_platform.PickJpegFile(this);
    if (picked.path.isEmpty() && keepOnCancel)
        return;
    const auto picture = loadCanvasPicture(picked.path);
    if (!picture) {
        m_platform.ShowMessage(this, Messages::PictureNotLoadable(picked.path));
        return;
    }
    file = ToUtf8(picked.path);
    fileName = ToUtf8(picked.fileName);
    view->setPicture(*picture);
}

// --- Selecting and carrying -------------------------------------------------

void frmMain::ToggleCarry(Qt::MouseButton button)
{
    CurrentItem& current = m_document.current;
    if (current.Carrying) {
        current.Carrying = false;
        unsetCursor();
    } else if (button == Qt::LeftButton) {
        current.Carrying = true;
        setCursor(Qt::SizeAllCursor);
    }
}

void frmMain::itemReleased(const ItemKind* kind, int index, Qt::MouseButton button,
                           QPoint menuPosition)
{
    CurrentItem& current = m_document.current;
    current.Kind = std::string(kind->name);
    current.Index = static_cast<std::int16_t>(index);
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    mnuItemAttrib->setText(FromUtf8(item->Caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    mnuItemAlignLeft->setChecked(!item->rightAligned());
    mnuItemAlignRight->setChecked(item->rightAligned());
    if (button == Qt::RightButton)
        mnuItem->exec(menuPosition);
}

void frmMain::ShowItemStatus()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    statusPanel(1)->setText(FromUtf8(item->Caption));
    statusPanel(3)->setText(FromUtf8(PixelText(ToSkinY(item->Top))));
    statusPanel(4)->setText(FromUtf8(item->Tag));
    statusPanel(2)->setText(FromUtf8(PixelText(SkinX(*item))));
    statusPanel(5)->setText(item->rightAligned() ? QStringLiteral("Right") : QStringLiteral("Left"));
}

void frmMain::carryMove(QPoint twips)
{
    if (!m_document.current.Carrying)
        return;
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    // The status shows where the item was before this move.
    ShowItemStatus();
    m_document.editItem(*item, [twips](SkinItem& it) {
        it.Left = float(twips.x());
        it.Top = float(twips.y());
    });
}
