/*
 * Joins the skin editor's main window together: builds the add buttons, the canvas, the status bar
 * and the menus, and turns their signals into calls on the document, its editor and the command
 * objects. Changes to items and settings go through m_editor, whose history drives the Undo and
 * Redo entries, while selections go straight to m_document. Decoded pictures are offered to the
 * canvas before the settings that name them change, so that they need no second decoding. An
 * opened skin or an accepted project ends in enterProjectState, which unlocks the saving, the
 * menus and the pages. Longer work, such as checking a skin or decoding a preview picture, runs on
 * another thread while this one gets the window or dialog ready.
 */
#include "frmmain.h"

#include "addbuttons.h"
#include "arrangecommands.h"
#include "artwork.h"
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "canvas/tvborder.h"
#include "copycommands.h"
#include "document/excerpt.h"
#include "document/nudge.h"
#include "document/skindocument.h"
#include "document/units.h"
#include "documentcheck.h"
#include "editing/commands.h"
#include "freedmemory.h"
#include "frmabout.h"
#include "frmcheck.h"
#include "frmini.h"
#include "frmpreview.h"
#include "frmprop.h"
#include "messages.h"
#include "platform.h"
#include "qtforms/qtforms.h"
#include "skinini/saving.h"
#include "skinini/skinfiles.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"
#include "statuspanels.h"
#include "textsahead.h"
#include "version.h"
#include "zoommenu.h"

#include <QActionGroup>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The picture at path, decoded for logicalSize pixels at ratio device pixels to a pixel.
std::optional<QImage> LoadPictureAt(Platform& platform, const QString& path, QSize logicalSize,
                                    qreal ratio)
{
    // The size asked for is in device pixels: 200 by 100 at a ratio of 1.5 asks for 300 by 150.
    // Tagged with that ratio below, such a picture draws over 200 by 100 logical pixels again,
    // without being scaled. A picture that does not load is passed on as nullopt.
    auto picture = platform.LoadPicture(path, logicalSize * ratio);
    if (picture)
        picture->setDevicePixelRatio(ratio);
    return picture;
}

// Fusion caches a button's face under its palette's cache key, and each child of the
// black client holds a copy of the client's palette under a key of its own. The add
// buttons look alike, so they draw with the client's palette itself (the same colours,
// in the button's own colour group) and six of them reuse the face the first one drew.
// Their captions, in a face of their own, are laid out ahead while the window is built.
class AddButtonWidget final : public QPushButton, public WithTextsAhead {
public:
    using QPushButton::QPushButton;

    // The caption as the style draws it: centred in the button's contents.
    TextsAhead::Text caption() const
    {
        // The option comes from the initStyleOption below, the one the button also paints with, so
        // the size and flags follow from the same state. Where the style does not underline
        // shortcuts, the mnemonic's "&" is dropped without a line under its letter.
        QStyleOptionButton option;
        initStyleOption(&option);
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        return {text(),
                style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size(),
                flags};
    }
    void setCaptions(std::shared_ptr<const TextsAhead> captions)
    {
        m_captions = std::move(captions);
    }
    // Null until setCaptions has run, which buildAddButtons does last.
    const TextsAhead* textsAhead() const override { return m_captions.get(); }

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        // The base class goes first, since it fills in the button's own palette with its current
        // colour group. That group is read before the palette is replaced and set again after:
        // without it a disabled button would draw in the group the client is in. The button must
        // have a parent.
        QPushButton::initStyleOption(option);
        const QPalette::ColorGroup group = option->palette.currentColorGroup();
        option->palette = parentWidget()->palette();
        option->palette.setCurrentColorGroup(group);
    }

private:
    std::shared_ptr<const TextsAhead> m_captions; // shared by the add buttons
};

// Runs a save command. Skin text with characters the code page lacks is saved
// only once the user agrees to have each written as "?", so that a skin that
// opens can always be saved.
SaveOutcome Saved(SaveOutcome (*command)(const SkinDocument&, UnencodableCharacters),
                  const SkinDocument& document, Platform& platform, QWidget* owner)
{
    // The first attempt refuses, so the question is asked only when there are characters to lose.
    // If the user declines, the NotEncodable outcome is returned as it is and report stays silent
    // about it. If the user agrees, the whole command runs again and its new outcome counts, which
    // may be a failure of another kind.
    SaveOutcome outcome = command(document, UnencodableCharacters::Refuse);
    if (outcome.result == SaveOutcome::Result::NotEncodable &&
        platform.AskYesNo(
            owner, Messages::TextNotEncodable(outcome.unencodable, outcome.unencodableLineCount)))
        outcome = command(document, UnencodableCharacters::WriteAsQuestionMarks);
    return outcome;
}

// A menu entry's text showing a caption's "&" as itself.
QString MenuText(QString text)
{
    // "R&B" becomes "R&&B"; left single, the "&" would vanish and make the B the entry's mnemonic.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// An item's text as the window shows it: a caption or a transparency read from
// a file can run to megabytes.
QString Shown(std::string_view text)
{
    // Cut first and converted after, so that only the excerpt is ever turned into UTF-16.
    return FromUtf8(Excerpt(text));
}

} // namespace

frmMain::frmMain(SkinDocument& document, Platform& platform)
    : m_document(document), m_editor(document), m_platform(platform),
      m_commands(m_editor, document, platform, this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavel v%1.%2.%3 by Pennon")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor)
                       .arg(kVersionPatch));
    setWindowIcon(ProgramIcon());
    // The buttons are named one by one and maximize is not among them: the window takes its size
    // from the zoom, through sizeFor and showZoomed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // black set below would not show.
    client->setAutoFillBackground(true);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    setCentralWidget(client);
    setAcceptDrops(true);

    buildAddButtons(client);
    auto* image1 = new QLabel(client);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(TwipsRect(0, 4800, 1950, 1500));
    image1->setPixmap(DashboardLettering(devicePixelRatioF()));
    image1->setAccessibleName(QStringLiteral("EvoX"));

    // A picture that no longer loads shows as none.
    const auto canvasPicture = [this](const QString& path) {
        return loadCanvasPicture(path).value_or(QImage());
    };
    m_canvas =
        new CanvasView(m_document, canvasPicture, client, TwipsRect(1920, 0, 0, 0).topLeft());
    // The canvas takes the client's room right of the add buttons.
    auto* canvasRoom = new QHBoxLayout(client);
    // The view's x is read while it still stands where CanvasView was told to put it, before the
    // layout takes it over. As left margin it keeps the layout off the strip of add buttons, which
    // are placed by geometry and are not in the layout.
    canvasRoom->setContentsMargins(m_canvas->view()->x(), 0, 0, 0);
    canvasRoom->addWidget(m_canvas->view());
    connect(m_canvas, &CanvasView::itemPressed, this,
            [this](ItemId, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                // A Ctrl+click only adds to or takes from the selection.
                if (m_editor.carrying() || !(modifiers & Qt::ControlModifier))
                    ToggleCarry(button);
            });
    connect(m_canvas, &CanvasView::itemReleased, this,
            [this](ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                // QMenu::exec takes a point on the screen, hence the cursor's global position. The
                // menu key's handler below passes a point of its own, which has to be global too.
                itemReleased(id, button, modifiers, QCursor::pos());
            });
    // The keyboard's way to an item's menu: a right click on the focused item,
    // its press included, so that it ends a carry as a right click does.
    connect(m_canvas, &CanvasView::itemMenuKey, this, [this](ItemId id, QPoint at) {
        ToggleCarry(Qt::RightButton);
        // The menu runs inside this call, so the status line that follows shows the item as the
        // chosen command left it.
        itemReleased(id, Qt::RightButton, Qt::NoModifier, at);
        ShowItemStatus();
    });
    connect(m_canvas, &CanvasView::itemClicked, this, [this] { ShowItemStatus(); });
    connect(m_canvas, &CanvasView::itemArrowKey, this, &frmMain::arrowKey);
    connect(m_canvas, &CanvasView::itemSpaceKey, this, [this](ItemId id) {
        m_document.toggleSelected(id);
        ShowItemStatus();
    });
    connect(m_canvas, &CanvasView::backgroundBanded, this, &frmMain::bandSelect);
    connect(m_canvas, &CanvasView::backgroundMoved, this, &frmMain::carryMove);
    connect(m_canvas, &CanvasView::backgroundDoubleClicked, this, [this] { choosePicture(true); });
    connect(m_canvas, &CanvasView::launchDoubleClicked, this, [this] { choosePicture(false); });

    // From here the order matters. The arrange commands take the canvas's items and the status
    // bar, and buildMenus connects the TV border entry to the canvas, so both exist first.
    // showCarrying changes menu entries, so it is connected after them.
    buildStatusBar();
    m_copies = std::make_unique<CopyCommands>(m_editor, m_document, platform, this, statusBar());
    m_arrange =
        std::make_unique<ArrangeCommands>(m_editor, m_document, *m_canvas->items(), statusBar());
    buildMenus();
    connect(&m_editor, &SkinEditor::carryingChanged, this, &frmMain::showCarrying);

    // Comes last, since sizeFor asks the menu bar and the status bar how high they want to be, and
    // that depends on what they hold.
    resize(sizeFor(m_canvas->zoom()));
}

// Defined here, where the classes that the unique pointers own are complete; deleting them needs
// their full definitions.
frmMain::~frmMain() = default;

QLabel* frmMain::statusPanel(int panel) const
{
    return m_status->panel(panel);
}

void frmMain::buildAddButtons(QWidget* client)
{
    const QFont font = AddButtonFont();
    std::vector<AddButtonWidget*> buttons;
    const auto addButton = [this, client, &font, &buttons](std::size_t row, const AddButton& look) {
        auto* button = new AddButtonWidget(QLatin1String(look.caption), client);
        button->setObjectName(QLatin1String(look.name));
        button->setToolTip(QLatin1String(look.toolTip));
        button->setFont(font);
        button->setGeometry(AddButtonGeometry(row));
        // Nothing can be added before there is a project; enableAdding turns the buttons on.
        button->setEnabled(false);
        m_addButtons[row] = button;
        buttons.push_back(button);
        return button;
    };
    // The slot keeps a reference to the entry of kItemKinds, which outlives the window. Were the
    // loop to go over copies, that reference would dangle as soon as the loop moved on.
    for (const ItemKind& kind : kItemKinds) {
        const std::size_t row = KindOrder(kind);
        connect(addButton(row, kAddButtons[row]), &QPushButton::clicked, this,
                [this, &kind] { m_commands.add(kind); });
    }
    // The text button takes the row after the last kind, so m_addButtons needs one place more than
    // there are kinds.
    connect(addButton(kItemKinds.size(), kAddTextButton), &QPushButton::clicked, this,
            [this] { m_commands.addText(); });

    // Measured only now, since a caption's size depends on the font and the geometry given above.
    // One font serves them all, so one TextsAhead is laid out and shared, with the first button
    // standing in for the rest.
    std::vector<TextsAhead::Text> captions;
    for (const AddButtonWidget* button : buttons)
        captions.push_back(button->caption());
    const auto laidOut =
        std::make_shared<const TextsAhead>(buttons.front()->font(), captions, *buttons.front());
    for (AddButtonWidget* button : buttons)
        button->setCaptions(laidOut);
}

// Follows the page shown: on for the background page of an open project, off for the launch page.
// m_copyActions also holds the arrange entries and Add Shadow, so all that works on items switches
// together. It needs buildMenus to have run, which makes the entries.
void frmMain::enableAdding(bool enabled)
{
    for (QPushButton* button : m_addButtons)
        button->setEnabled(enabled);
    mnuEditAddText->setEnabled(enabled);
    for (QAction* action : m_copyActions)
        action->setEnabled(enabled);
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    bar->setFont(DialogFont());
    m_status = std::make_unique<StatusPanels>(m_document, bar);
}

// A null parent puts the menu in the menu bar. The menu and its action get the same object name,
// so either can be looked up by it.
QMenu* frmMain::addMenu(QMenu* parent, const char* name, const char* caption)
{
    QMenu* menu = parent ? parent->addMenu(QLatin1String(caption))
                         : menuBar()->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

void frmMain::addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QAction* frmMain::addEntry(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

void frmMain::buildMenus()
{
    QMenu* mnuFile = addMenu(nullptr, "mnuFile", "&File");
    QAction* mnuFileNew = addEntry(mnuFile, "mnuFileNew", "&New");
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* mnuFileOpen = addEntry(mnuFile, "mnuFileOpen", "&Open...");
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    mnuFileSave = addEntry(mnuFile, "mnuFileSave", "&Save INI");
    mnuFileSaveAs = addEntry(mnuFile, "mnuFileSaveAs", "Save &Project");
    addSeparator(mnuFile, "mnuFileH1");
    QAction* mnuFileExit = addEntry(mnuFile, "mnuFileExit", "E&xit");
    // More than a grey entry: projectOpen reads the enabled state of Save as the mark that a
    // project is open. Only enterProjectState may turn it on, and nothing turns it off again, so
    // switching it for another reason would change how New, Open and ApplyProject behave.
    mnuFileSave->setEnabled(false);
    mnuFileSaveAs->setEnabled(false);
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::mnuFileSaveAs_Click);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    mnuEdit = addMenu(nullptr, "mnuEdit", "&Edit");
    mnuEditUndo = addEntry(mnuEdit, "mnuEditUndo", "&Undo");
    mnuEditRedo = addEntry(mnuEdit, "mnuEditRedo", "&Redo");
    mnuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addSeparator(mnuEdit, "mnuEditH1");
    mnuEditAddText = addEntry(mnuEdit, "mnuEditAddText", "&Text...");
    mnuEditAddText->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuEditAddText->setEnabled(false);
    connect(mnuEditAddText, &QAction::triggered, this, [this] { m_commands.addText(); });
    // The Edit, Tools and View menus are disabled through their menu actions until
    // enterProjectState enables them.
    mnuEdit->menuAction()->setEnabled(false);
    connect(mnuEditUndo, &QAction::triggered, this, &frmMain::mnuEditUndo_Click);
    connect(mnuEditRedo, &QAction::triggered, this, &frmMain::mnuEditRedo_Click);
    QUndoStack& history = m_editor.history();
    // Two loops, since the first pair of signals carries a bool and the second a QString, and one
    // list cannot hold both types. The texts need watching too: after a second step canUndo is
    // still true, yet the entry has to name the newer step.
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&history, signal, this, &frmMain::updateEditActions);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&history, signal, this, &frmMain::updateEditActions);

    mnuTools = addMenu(nullptr, "mnuTools", "&Tools");
    QAction* mnuToolsProp = addEntry(mnuTools, "mnuToolsProp", "&Project Properties");
    QAction* mnuToolsCheck = addEntry(mnuTools, "mnuToolsCheck", "&Check Skin");
    mnuToolsCheck->setShortcut(QKeySequence(Qt::Key_F7));
    mnuTools->menuAction()->setEnabled(false);
    connect(mnuToolsProp, &QAction::triggered, this, &frmMain::mnuToolsProp_Click);
    connect(mnuToolsCheck, &QAction::triggered, this, &frmMain::mnuToolsCheck_Click);

    mnuView = addMenu(nullptr, "mnuView", "&View");
    QAction* mnuViewSkin = addEntry(mnuView, "mnuViewSkin", "&Preview Skin");
    QAction* mnuViewINI = addEntry(mnuView, "mnuViewINI", "&Preview INI");
    addSeparator(mnuView, "mnuViewH1");
    mnuViewBack = addEntry(mnuView, "mnuViewBack", "&Background Image");
    mnuViewLaunch = addEntry(mnuView, "mnuViewLaunch", "&Launch Image");
    addSeparator(mnuView, "mnuViewH2");
    mnuViewTV = addEntry(mnuView, "mnuViewTV", "&TV Border");
    // The group is exclusive by default, so ticking one page unticks the other.
    auto* pages = new QActionGroup(this);
    for (QAction* page : {mnuViewBack, mnuViewLaunch})
        pages->addAction(page)->setCheckable(true);
    mnuViewTV->setCheckable(true);
    mnuViewBack->setChecked(true);
    mnuView->menuAction()->setEnabled(false);
    connect(mnuViewSkin, &QAction::triggered, this, &frmMain::mnuViewSkin_Click);
    connect(mnuViewINI, &QAction::triggered, this, &frmMain::mnuViewINI_Click);
    // A group emits triggered when an entry is chosen or trigger() is called, but not on
    // setChecked. Code that ticks a page with setChecked must therefore show the page itself, as
    // openSkin does, while showCheckedItem uses trigger() and gets both.
    connect(pages, &QActionGroup::triggered, this,
            [this](QAction* page) { showBackgroundPage(page == mnuViewBack); });
    connect(mnuViewTV, &QAction::toggled, m_canvas->tvBorder(), &QWidget::setVisible);
    addSeparator(mnuView, "mnuViewH3");
    // The menu gets a function and not a value, since the fitting zoom depends on the screen the
    // window is on at the time.
    m_zoomMenu =
        new ZoomMenu(addMenu(mnuView, "mnuViewZoom", "&Zoom"), [this] { return fittingZoom(); });
    connect(m_zoomMenu, &ZoomMenu::chosen, this, &frmMain::showZoomed);

    QMenu* mnuHelp = addMenu(nullptr, "mnuHelp", "&Help");
    QAction* mnuHelpAbout = addEntry(mnuHelp, "mnuHelpAbout", "&About");
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    // The item menu never shows in the bar; a right release pops it up.
    mnuItem = new QMenu(QStringLiteral("Item"), this);
    mnuItem->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setVisible(false);
    mnuItemAttrib = addEntry(mnuItem, "mnuItemAttrib", "Attribute");
    // Serves as the menu's heading and not as a command: itemReleased writes the item's caption
    // into it.
    mnuItemAttrib->setEnabled(false);
    addSeparator(mnuItem, "mnuItemH1");
    QAction* mnuItemCaption = addEntry(mnuItem, "mnuItemCaption", "Ca&ption...");
    QAction* mnuItemColor = addEntry(mnuItem, "mnuItemColor", "&Color");
    QAction* mnuItemTrans = addEntry(mnuItem, "mnuItemTrans", "&Transparency");
    QMenu* mnuItemAlign = addMenu(mnuItem, "mnuItemAlign", "&Alignment");
    mnuItemAlignLeft = addEntry(mnuItemAlign, "mnuItemAlignLeft", "&Left");
    mnuItemAlignRight = addEntry(mnuItemAlign, "mnuItemAlignRight", "&Right");
    // Centring is the dashboard's for any text; a text of the seven kinds is
    // left or right aligned, so the entry is disabled for one.
    mnuItemAlignCenter = addEntry(mnuItemAlign, "mnuItemAlignCenter", "&Center");
    // No action group keeps these exclusive. A click flips the tick of the entry clicked, and
    // itemReleased sets all three afresh from the item before the menu shows again.
    for (QAction* align : {mnuItemAlignLeft, mnuItemAlignRight, mnuItemAlignCenter})
        align->setCheckable(true);
    QAction* mnuItemX = addEntry(mnuItem, "mnuItemX", "&X Position");
    QAction* mnuItemY = addEntry(mnuItem, "mnuItemY", "&Y Position");
    addSeparator(mnuItem, "mnuItemH2");
    QAction* mnuItemDelete = addEntry(mnuItem, "mnuItemDelete", "&Delete");
    connect(mnuItemCaption, &QAction::triggered, this, [this] { m_commands.caption(); });
    connect(mnuItemColor, &QAction::triggered, this, [this] { m_commands.color(); });
    connect(mnuItemTrans, &QAction::triggered, this, [this] { m_commands.transparency(); });
    connect(mnuItemAlignLeft, &QAction::triggered, this, [this] { m_commands.alignLeft(); });
    connect(mnuItemAlignRight, &QAction::triggered, this, [this] { m_commands.alignRight(); });
    connect(mnuItemAlignCenter, &QAction::triggered, this, [this] { m_commands.alignCenter(); });
    connect(mnuItemX, &QAction::triggered, this, [this] { m_commands.xPosition(); });
    connect(mnuItemY, &QAction::triggered, this, [this] { m_commands.yPosition(); });
    connect(mnuItemDelete, &QAction::triggered, this, [this] { m_commands.remove(); });
    // These two append to the Edit menu, so the order of the calls is the order of its entries.
    // updateEditActions has to follow them, since it also sets Select None, which
    // buildSelectEntries makes.
    buildCopyMenus();
    buildSelectEntries();
    updateEditActions();
}

void frmMain::buildSelectEntries()
{
    addSeparator(mnuEdit, "mnuEditH3");
    QAction* mnuEditSelectAll = addEntry(mnuEdit, "mnuEditSelectAll", "Select &All");
    mnuEditSelectAll->setShortcut(QKeySequence::SelectAll);
    mnuEditSelectNone = addEntry(mnuEdit, "mnuEditSelectNone", "Select &None");
    mnuEditSelectNone->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(mnuEditSelectAll, &QAction::triggered, this, &frmMain::mnuEditSelectAll_Click);
    connect(mnuEditSelectNone, &QAction::triggered, this, &frmMain::mnuEditSelectNone_Click);
}

void frmMain::buildCopyMenus()
{
    // Makes an entry that runs a CopyCommands method and files it in m_copyActions, so that
    // enableAdding switches it. The entry starts disabled, and m_copies is looked up only when it
    // is chosen.
    const auto addCommand = [this](QMenu* menu, const char* name, const char* caption,
                                   const QList<QKeySequence>& keys,
                                   void (CopyCommands::*command)()) {
        QAction* action = addEntry(menu, name, caption);
        action->setShortcuts(keys);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, command] { (*m_copies.*command)(); });
        m_copyActions.push_back(action);
    };

    addSeparator(mnuEdit, "mnuEditH2");
    // keyBindings gives all of the platform's keys for the command, such as both Ctrl+X and
    // Shift+Del for Cut on Windows.
    addCommand(mnuEdit, "mnuEditCut", "&Cut", QKeySequence::keyBindings(QKeySequence::Cut),
               &CopyCommands::cut);
    addCommand(mnuEdit, "mnuEditCopy", "C&opy", QKeySequence::keyBindings(QKeySequence::Copy),
               &CopyCommands::copy);
    addCommand(mnuEdit, "mnuEditPaste", "&Paste", QKeySequence::keyBindings(QKeySequence::Paste),
               &CopyCommands::paste);
    addCommand(mnuEdit, "mnuEditDuplicate", "&Duplicate", {QKeySequence(Qt::CTRL | Qt::Key_D)},
               &CopyCommands::duplicate);
    QMenu* mnuEditArrange = addMenu(mnuEdit, "mnuEditArrange", "Arran&ge");

    addSeparator(mnuItem, "mnuItemH3");
    addCommand(mnuItem, "mnuItemShadow", "Add &Shadow", {}, &CopyCommands::addShadow);
    QMenu* mnuItemArrange = addMenu(mnuItem, "mnuItemArrange", "Arran&ge");

    for (const ArrangeEntry& entry : kArrangeEntries) {
        // One action sits in both Arrange menus, so its enabled state and its slot are shared, and
        // it is filed in m_copyActions once. The slot's reference is to an entry of
        // kArrangeEntries, which outlives it.
        QAction* action = addEntry(mnuEditArrange, entry.name, entry.caption);
        mnuItemArrange->addAction(action);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, &entry] { m_arrange->arrange(entry); });
        m_copyActions.push_back(action);
    }
}

// --- Project properties ---------------------------------------------------

frmProp& frmMain::propertiesDialog()
{
    // Made on first use and kept for the next, unless showProperties deletes it.
    if (!m_prop)
        m_prop = new frmProp(this, m_platform,
                             [this](const QString& path) { return loadCanvasPicture(path); });
    return *m_prop;
}

void frmMain::showProperties(frmProp& dialog)
{
    // When the dialog was closed without OK it is deleted here, so neither this method nor its
    // callers may touch the reference afterwards; both callers end with this call. A run that
    // gives no project and was not closed that way changes nothing and keeps the dialog.
    const auto accepted = dialog.run();
    if (dialog.closedWithoutOk())
        delete &dialog;
    else if (accepted)
        ApplyProject(*accepted);
}

void frmMain::mnuFileNew_Click()
{
    // New and Project Properties differ only in what the fields start with; both end in
    // ApplyProject, and the document stays as it is until a project is accepted.
    frmProp& dialog = propertiesDialog();
    dialog.resetForNewProject();
    showProperties(dialog);
}

void frmMain::mnuToolsProp_Click()
{
    frmProp& dialog = propertiesDialog();
    dialog.fillFromSettings(m_document.settings());
    showProperties(dialog);
}

// --- Opening a skin ------------------------------------------------------

void frmMain::mnuFileOpen_Click()
{
    // With no project open the start folder is left empty, for the platform to choose.
    const QString start = projectOpen() ? FromUtf8(m_document.settings().WorkDir) : QString();
    const QString path = m_platform.PickSkinIni(this, start);
    if (!path.isEmpty())
        openSkin(path);
}

void frmMain::openSkin(const QString& path)
{
    // With a clean history nothing is asked. The question comes before any reading, so a No costs
    // nothing and leaves the document alone.
    if (!m_editor.history().isClean() && !m_platform.AskYesNo(this, Messages::UnsavedChanges))
        return;
    // Each picture is decoded once: to check it loads, and then to show it. The reading
    // decodes it on another thread, while this one is held up in the reading.
    std::map<QString, QImage> pictures;
    // Made on the window's thread, since making it asks the window for its zoom and pixel ratio.
    // The decoder then carries them by value and can be called from another thread without
    // touching a widget.
    const PictureDecoder decode = canvasPictureDecoder();
    // Tells the reader only whether the file loads and keeps the picture aside under its path. The
    // map needs no lock, as this thread does not look at it until OpenSkinIni has returned. A file
    // asked for twice just replaces its own entry.
    const auto loads = [&](const std::filesystem::path& file) {
        const QString picture = FromUtf8(Utf8FromPath(file));
        const auto decoded = decode(picture);
        if (decoded)
            pictures[picture] = *decoded;
        return decoded.has_value();
    };
    SkinIniReading reading = OpenSkinIni(PathFromUtf8(ToUtf8(path)), loads);
    // Refused before anything has been handed on: the document, its history and the canvas are as
    // they were.
    if (!reading.ok()) {
        m_platform.ShowMessage(this, Messages::CannotOpen(path, FromUtf8(reading.refusal)));
        return;
    }
    for (const auto& [file, picture] : pictures)
        m_canvas->offerPicture(file, picture);
    // Checked while the canvas takes and paints the skin.
    QFuture<DocumentCheck> check =
        CheckReplacedMeanwhile(reading.file.settings, reading.file.items);
    // Moves the settings and items out of the reading, so the check, which is given them above,
    // has to be started first. The notes are not part of what is moved and can still be read
    // below.
    m_editor.replaceDocument(std::move(reading.file.settings), std::move(reading.file.items));
    // setChecked does not emit the group's triggered signal, so the page is shown explicitly on
    // the next line. With the background page ticked, enterProjectState then enables adding.
    mnuViewBack->setChecked(true);
    showBackgroundPage(true);
    enterProjectState();

    QStringList notes;
    for (const SkinIniNote& note : reading.notes)
        notes << QStringLiteral("Line %1: %2").arg(note.line).arg(FromUtf8(note.text));
    // Kept in a member, since the window may not be visible yet; then showEvent arranges for
    // showOpenNotes later.
    m_openNotes = OpenNotes{path, notes, std::move(check)};
    if (isVisible())
        showOpenNotes();
}

void frmMain::showOpenNotes()
{
    if (!m_openNotes)
        return;
    // Emptied before anything is shown. The message box runs an event loop of its own, in which a
    // waiting timer could call this method again; it then finds nothing and returns, so the notes
    // are shown once.
    const OpenNotes opened = *std::exchange(m_openNotes, std::nullopt);
    repaint(); // the skin first, then what was noticed reading and checking it
    const QString text =
        Messages::OpenNotes(opened.path, opened.lines, MadeCheck(opened.check).findings.size());
    if (!text.isEmpty())
        m_platform.ShowMessage(this, text);
}

// The notes wait for a zero timer, which fires once the event loop runs again. A message box
// opened straight from here would hold up the window in the middle of being shown.
void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_status->keepHeights();
    // A skin named on the command line is opened before the window shows.
    if (m_openNotes)
        QTimer::singleShot(0, this, &frmMain::showOpenNotes);
}

// Takes exactly one local file and goes by its suffix in lower case, so "Skin.INI" counts as a
// skin. The path may be filled in even when the result is Nothing, so callers use it only with
// another result.
frmMain::Dropped frmMain::droppedKind(const QMimeData* data, QString* path) const
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return Dropped::Nothing;
    *path = QDir::toNativeSeparators(data->urls().constFirst().toLocalFile());
    const QString suffix = QFileInfo(*path).suffix().toLower();
    if (suffix == QLatin1String("ini"))
        return Dropped::SkinIni;
    // Pictures only once a project is open, as a double-click needs.
    const bool pictures = m_canvas->backPage()->isEnabled();
    if (pictures && (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")))
        return Dropped::Picture;
    return Dropped::Nothing;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    QString path;
    // Without this acceptance Qt sends no drop event at all. Whether a picture is over the page is
    // not tested yet; dropEvent does that at the point of the drop.
    if (droppedKind(event->mimeData(), &path) != Dropped::Nothing)
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    QString path;
    const Dropped dropped = droppedKind(event->mimeData(), &path);
    // A picture goes to the page it is dropped on; elsewhere it is not taken.
    QWidget* page = mnuViewBack->isChecked() ? static_cast<QWidget*>(m_canvas->backPage())
                                             : m_canvas->launchPage();
    // The drop point is in window coordinates and the page's rect starts at its own corner. With
    // that corner at (130, 20) in the window, a drop at (300, 200) is tested as (170, 180).
    const bool onPage = page->rect().contains(page->mapFrom(this, event->position().toPoint()));
    // A picture counts only on the page shown, while a skin file is taken anywhere on the window.
    if (dropped == Dropped::Nothing || (dropped == Dropped::Picture && !onPage)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (dropped == Dropped::SkinIni)
        openSkin(path);
    else
        usePicture(mnuViewBack->isChecked(), path, QFileInfo(path).fileName());
}

std::optional<QImage> frmMain::loadPicture(const QString& path, QSize logicalSize)
{
    return LoadPictureAt(m_platform, path, logicalSize, devicePixelRatioF());
}

std::optional<QImage> frmMain::loadCanvasPicture(const QString& path)
{
    return canvasPictureDecoder()(path);
}

// Settles the size and ratio when called, so a decoder made before a zoom change keeps the old
// ones; it is therefore made anew for each use.
frmMain::PictureDecoder frmMain::canvasPictureDecoder()
{
    // The canvas asks for its first pictures as it is built, at 85 %.
    const CanvasZoom zoom = m_canvas ? m_canvas->zoom() : CanvasZoom();
    // A local reference, so that the decoders capture the platform alone and not the window.
    Platform& platform = m_platform;
    if (zoom.specifiedSize()) {
        const QSize size = zoom.pageSize();
        const qreal ratio = devicePixelRatioF();
        return [&platform, size, ratio](const QString& path) {
            return LoadPictureAt(platform, path, size, ratio);
        };
    }
    // One picture pixel to a skin pixel, which the canvas stretches by whole pixels.
    return [&platform](const QString& path) {
        // No pixel ratio is set here, unlike in LoadPictureAt: the picture keeps a ratio of 1, one
        // pixel of it for each skin pixel.
        return platform.LoadPicture(path, QSize(kSkinWidth, kSkinHeight));
    };
}

void frmMain::ApplyProject(const AcceptedProject& project)
{
    // Decoded once, by the dialog's check; the canvas shows them when the settings name them.
    m_canvas->offerPicture(FromUtf8(project.settings.BackFile), project.background);
    m_canvas->offerPicture(FromUtf8(project.settings.LaunchFile), project.launch);
    // No undo reaches back past the first project to a skin without a name.
    if (projectOpen())
        m_editor.changeSettings(project.settings, QStringLiteral("Project Properties"));
    else
        m_editor.startProject(project.settings);
    // Must come after the projectOpen test above, because it enables Save, which that test reads;
    // called earlier, a first project would be taken for a change to an open one. Calling it again
    // for an open project does no harm, as it only enables.
    enterProjectState();
}

bool frmMain::projectOpen() const
{
    return mnuFileSave->isEnabled();
}

void frmMain::enterProjectState()
{
    // With the launch page showing, adding stays off until showBackgroundPage turns it on.
    if (mnuViewBack->isChecked())
        enableAdding(true);
    m_canvas->setPagesEnabled(true);
    mnuFileSave->setEnabled(true);
    mnuFileSaveAs->setEnabled(true);
    mnuEdit->menuAction()->setEnabled(true);
    mnuTools->menuAction()->setEnabled(true);
    mnuView->menuAction()->setEnabled(true);
}

// --- Skin text and saving -------------------------------------------------

void frmMain::buildIniText()
{
    m_editor.recordIniText(BuildSkinIni(m_document));
}

// The outcome is taken by value so that its text can be moved out; the result and the details read
// afterwards are separate members. The text is recorded whenever there is one, even if writing it
// failed, but only Saved marks the history clean.
void frmMain::report(SaveOutcome outcome, const QString& success)
{
    // The text of a large skin runs to megabytes: handed on, not copied.
    if (!outcome.text.empty())
        m_editor.recordIniText(std::move(outcome.text));
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a result is added.
    switch (outcome.result) {
    case SaveOutcome::Result::Saved:
        m_editor.markSaved();
        m_platform.ShowMessage(this, success, Platform::MessageStyle::Exclamation);
        break;
    case SaveOutcome::Result::NoSkinName:
        m_platform.ShowMessage(this, Messages::NoSkinName);
        break;
    case SaveOutcome::Result::NoWorkDir:
        m_platform.ShowMessage(this, Messages::NoWorkDir);
        break;
    case SaveOutcome::Result::NoBackground:
        m_platform.ShowMessage(this, Messages::NoBackground);
        break;
    case SaveOutcome::Result::LineBreak:
        m_platform.ShowMessage(this, Messages::ValueWithLineBreak(FromUtf8(outcome.detail)));
        break;
    case SaveOutcome::Result::NotEncodable:
        break; // asked already (Saved): the user chose not to save with question marks
    case SaveOutcome::Result::BadPictureName:
        m_platform.ShowMessage(this, Messages::PictureNameNotFile(FromUtf8(outcome.detail),
                                                                  FromUtf8(outcome.problem)));
        break;
    case SaveOutcome::Result::BadSkinFolderName:
        m_platform.ShowMessage(this, Messages::SkinNameNotFolder(FromUtf8(outcome.detail)));
        break;
    case SaveOutcome::Result::CopyFailed:
        m_platform.ShowMessage(this, Messages::SaveProjectFailed);
        break;
    case SaveOutcome::Result::WriteFailed:
        m_platform.ShowMessage(this, Messages::SaveTextFailed);
        break;
    }
}

void frmMain::mnuFileSave_Click()
{
    report(Saved(SaveIni, m_document, m_platform, this), Messages::IniSaved);
}

void frmMain::mnuFileSaveAs_Click()
{
    SaveOutcome outcome = Saved(SaveProject, m_document, m_platform, this);
    // The skin folder is what goes onto the console: what the console will make of it is
    // told with the save, the names its disk cannot hold among it.
    const std::size_t found = outcome.result == SaveOutcome::Result::Saved
                                  ? CheckDocument(m_document).findings.size()
                                  : 0;
    // The success text, and with it the number found, is shown for a Saved outcome only, so the
    // zero given for the others never reaches the user.
    report(std::move(outcome), Messages::WithCheckFound(Messages::ProjectSaved, found));
}

// --- Checking the skin --------------------------------------------------------

void frmMain::mnuToolsCheck_Click()
{
    // Checked while the dialog gets ready to show: nothing changes the document meanwhile.
    QFuture<DocumentCheck> checking =
        QtConcurrent::run([this] { return CheckDocument(m_document); });
    frmCheck dialog(this);
    dialog.prepareWindow();
    // Waits for the worker, which reads m_document itself; until this returns, nothing here may
    // change the document. The result is a local that lives on through exec(), since the slot
    // below refers to it.
    const DocumentCheck check = checking.result();
    dialog.showFindings(check.findings);
    connect(&dialog, &frmCheck::findingActivated, this, [this, &check](int line) {
        // A finding whose line belongs to no item gives an id that tests false, and the selection
        // stays as it is.
        if (const ItemId id = check.itemOnLine(line))
            showCheckedItem(id);
    });
    dialog.exec();
}

void frmMain::showCheckedItem(ItemId id)
{
    // trigger() and not setChecked, so that the group's signal fires and the canvas really changes
    // page; the item is selected and focused after that.
    if (!mnuViewBack->isChecked())
        mnuViewBack->trigger();
    m_document.setSelection({id});
    m_canvas->items()->focusItem(id);
    ShowItemStatus();
}

// --- Undo and redo ----------------------------------------------------------

void frmMain::updateEditActions()
{
    const QUndoStack& history = m_editor.history();
    const bool carrying = m_editor.carrying();
    // Left empty when nothing is carried, which makes the test below fall back on the history's
    // own text.
    const std::vector<SkinItem> carried =
        carrying ? m_document.selectedItems() : std::vector<SkinItem>();
    // While items are carried, Undo puts them back where they were picked up.
    const QString undoStep =
        carried.empty() ? history.undoText() : StepText(QStringLiteral("Move"), carried);
    // A carry enables Undo even with an empty history, since mnuEditUndo_Click then cancels the
    // carry instead.
    mnuEditUndo->setEnabled(carrying || history.canUndo());
    mnuEditRedo->setEnabled(history.canRedo());
    // A carry keeps what it carries: Escape does not take it away.
    mnuEditSelectNone->setEnabled(!carrying);
    // Only the U is a mnemonic: a step called "Move R&B" gives "&Undo Move R&&B", which shows as
    // Undo Move R&B.
    mnuEditUndo->setText(undoStep.isEmpty() ? QStringLiteral("&Undo")
                                            : QStringLiteral("&Undo ") + MenuText(undoStep));
    mnuEditRedo->setText(history.redoText().isEmpty()
                             ? QStringLiteral("&Redo")
                             : QStringLiteral("&Redo ") + MenuText(history.redoText()));
}

void frmMain::showCarrying(bool carrying)
{
    if (carrying)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
    // While items are carried, moves over the background move them, so no selection band may start
    // there.
    m_canvas->setBandEnabled(!carrying);
    updateEditActions();
}

void frmMain::mnuEditUndo_Click()
{
    // During a carry, Undo only puts the items back and takes no step from the history; the next
    // Undo does that.
    if (m_editor.carrying())
        m_editor.cancelCarry();
    else
        m_editor.history().undo();
    m_status->showAgain();
}

void frmMain::mnuEditRedo_Click()
{
    // Called whether or not anything is carried. Carried items have to be back in place first, so
    // that the step is redone on the document as the history left it.
    m_editor.cancelCarry();
    m_editor.history().redo();
    m_status->showAgain();
}

// --- Views ------------------------------------------------------------------

void frmMain::mnuViewINI_Click()
{
    // Comes first, since the text shown is read back from the settings, where this records it.
    buildIniText();
    m_ini = new frmINI(this);
    m_ini->setIniText(m_document.settings().IniText);
    m_ini->exec();
    // Closing the preview discards it; the next one is built anew.
    delete m_ini;
    // Follows the delete, as only memory already freed by the dialog can be given back.
    GiveBackFreedMemory();
}

void frmMain::mnuViewSkin_Click()
{
    const ProjectSettings& s = m_document.settings();
    // A picture that no longer loads gives a preview without it.
    const auto picture = [this](const std::string& path) {
        // Decoded at the preview's size and not the canvas's, so the canvas's pictures are not
        // reused here.
        return loadPicture(FromUtf8(path), frmPreview::pictureSize()).value_or(QImage());
    };
    // Decoded on another thread while the skin text is built and read, which take as long.
    QFuture<std::optional<QImage>> background =
        QtConcurrent::run(LoadPictureAt, std::ref(m_platform), FromUtf8(s.BackFile),
                          frmPreview::pictureSize(), devicePixelRatioF());
    // What the console reads from the text Tavel writes, so the preview shows what it shows.
    {
        // The block around these lines makes the skin and the preview end before
        // GiveBackFreedMemory runs, so that what they held is among the memory given back.
        const ConsoleSkin skin = ReadAsConsole(BuildSkinIni(m_document));
        // result() waits for the decoding to finish. The launch picture is passed as a function,
        // so it is decoded only if the preview calls for it.
        frmPreview preview(this, skin, background.result().value_or(QImage()),
                           [&] { return picture(s.LaunchFile); });
        preview.exec();
    }
    GiveBackFreedMemory();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

// Gives the window's size inside its frame. Where a pixel is 15 twips, the buttons' strip is 128
// wide and at least 408 high, so a page of 640 by 480 needs a client of 768 by 480, and the two
// bars add their heights. Size hints are used because the bars need not have been laid out yet.
QSize frmMain::sizeFor(const CanvasZoom& zoom) const
{
    const QSize page = zoom.pageSize();
    const QSize client(TwipsToPixels(1920) + page.width(),
                       std::max(TwipsToPixels(6120), page.height()));
    return client + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

QSize frmMain::screenRoom() const
{
    // The frame's share is taken off, since resize() sets the size without it. With 1920 by 1040
    // available and a frame that adds 16 by 39, the room is 1904 by 1001.
    return screen()->availableGeometry().size() - (frameGeometry().size() - geometry().size());
}

CanvasZoom frmMain::fittingZoom() const
{
    const QSize room = screenRoom();
    CanvasZoom fitting;
    // Tries one whole pixel after another and gives the last that fits: if 2 fits and 3 does not,
    // the result is 2. boundedTo changes a size that is too large either way, so both directions
    // are tested at once. If not even 1 fits, the default zoom is returned.
    for (int pixels = 1;; ++pixels) {
        const CanvasZoom larger = CanvasZoom::wholePixels(pixels);
        if (sizeFor(larger).boundedTo(room) != sizeFor(larger))
            return fitting;
        fitting = larger;
    }
}

void frmMain::showZoomed(const CanvasZoom& zoom)
{
    m_canvas->setZoom(zoom);
    // A page cut off one way brings its scroll bar, which the window makes room
    // for the other way where the screen has it.
    const QSize room = screenRoom();
    // With room for 1904 by 1001 and a bar of 17, a wanted 2000 by 900 becomes 1904 by 917. A
    // wanted 2000 by 990 grows to 1007 high, which no longer fits, so the second test must come
    // after the first and see the grown height. The width needs no second look: once the height is
    // over, it is cut to the whole room anyway.
    QSize wanted = sizeFor(zoom);
    const int bar = m_canvas->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (wanted.width() > room.width())
        wanted.rheight() += bar;
    if (wanted.height() > room.height())
        wanted.rwidth() += bar;
    resize(wanted.boundedTo(room));
    // Grown past the screen's edge, the window moves back onto it.
    const QRect available = screen()->availableGeometry();
    // Worked out from the new size plus the frame's margins, as the position is compared with the
    // screen frame and all.
    QRect frame(frameGeometry().topLeft(), size() + (frameGeometry().size() - geometry().size()));
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    // The left and top edges are settled last and so win: a window as large as the screen or
    // larger keeps its title bar in reach.
    frame.moveTopLeft(
        QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    // Moved only when the place differs. move() takes the corner of the frame, which is what was
    // worked out here.
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

// Leaves the ticks in the View menu alone, so a caller other than the page group has to set them
// itself.
void frmMain::showBackgroundPage(bool background)
{
    m_canvas->showBackgroundPage(background);
    enableAdding(background);
}

void frmMain::choosePicture(bool background)
{
    const ProjectSettings& s = m_document.settings();
    const Platform::PickedFile picked = m_platform.PickJpegFile(
        this,
        PictureStartFolder(FromUtf8(background ? s.BackFile : s.LaunchFile), FromUtf8(s.WorkDir)));
    // For the background, an empty path ends the matter; for the launch picture it goes on to
    // usePicture.
    if (picked.path.isEmpty() && background)
        return;
    usePicture(background, picked.path, picked.fileName);
}

void frmMain::usePicture(bool background, const QString& path, const QString& fileName)
{
    // Loaded before the settings are touched, so a file that is no usable picture leaves the
    // project and its history as they were.
    const auto picture = loadCanvasPicture(path);
    if (!picture) {
        m_platform.ShowMessage(this, Messages::PictureNotLoadable(path));
        return;
    }
    // A copy is changed and handed over whole, so path and title change together in one undo step.
    ProjectSettings after = m_document.settings();
    (background ? after.BackFile : after.LaunchFile) = ToUtf8(path);
    (background ? after.BackTitle : after.LaunchTitle) = ToUtf8(fileName);
    // Has to come before changeSettings, so that the canvas already has the decoded picture when
    // the settings name it.
    m_canvas->offerPicture(path, *picture);
    m_editor.changeSettings(std::move(after), background ? QStringLiteral("Background Image")
                                                         : QStringLiteral("Launch Image"));
}

// --- Selecting, carrying and the arrow keys ---------------------------------

void frmMain::ToggleCarry(Qt::MouseButton button)
{
    // Any button ends a carry, but only the left one starts it.
    if (m_editor.carrying())
        m_editor.putDown();
    else if (button == Qt::LeftButton)
        m_editor.pickUp();
}

void frmMain::itemReleased(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                           QPoint menuPosition)
{
    // Only a left click with Ctrl toggles; a right click selects as a plain click does, even with
    // Ctrl held, so that the menu has an item to work on.
    if (button == Qt::LeftButton && modifiers & Qt::ControlModifier)
        m_document.toggleSelected(id);
    else
        m_document.selectClicked(id);
    // Toggling off the last selected item can leave no current one, and then there is nothing to
    // fill the menu from.
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    // The menu is brought up to date on every release, though only a right one shows it. It
    // describes the current item, which after a toggle need not be the one clicked.
    mnuItemAttrib->setText(MenuText(Shown(item->Caption)));
    mnuItemAlignLeft->setChecked(!item->rightAligned() && !item->centred());
    mnuItemAlignRight->setChecked(item->rightAligned());
    mnuItemAlignCenter->setChecked(item->centred());
    mnuItemAlignCenter->setEnabled(item->freeText());
    // Kept last: a command chosen in the menu may delete the item, and the pointer above must not
    // be used after that.
    if (button == Qt::RightButton)
        mnuItem->exec(menuPosition);
}

void frmMain::ShowItemStatus()
{
    m_status->showCurrent();
}

void frmMain::carryMove(QPoint twips)
{
    // The canvas reports mouse moves over the background whether or not anything is carried.
    if (!m_editor.carrying())
        return;
    // The status shows where the item was before this move.
    ShowItemStatus();
    m_editor.carryTo(float(twips.x()), float(twips.y()));
}

void frmMain::arrowKey(ItemId id, int dx, int dy)
{
    // During a carry the mouse alone decides where the items are.
    if (m_editor.carrying())
        return;
    const SkinItem* item = m_document.find(id);
    if (!item)
        return;
    // The focused item moves with the rest of the selection when it is selected, else alone.
    if (!m_document.isSelected(id)) {
        // Moves just this item and leaves the selection as it is, so the status is asked for by
        // id: the current item is a different one.
        m_editor.nudgeItems({NudgedItem(*item, dx, dy)});
        m_status->show(id);
        return;
    }
    m_editor.nudgeSelection(dx, dy);
    ShowItemStatus();
}

void frmMain::mnuEditSelectAll_Click()
{
    std::vector<ItemId> all;
    all.reserve(m_document.itemCount());
    m_document.forEachItem([&all](const SkinItem& item) { all.push_back(item.Id); });
    m_document.setSelection(std::move(all));
    // After setSelection, since it looks at what is selected to decide where the focus goes.
    focusSelection();
    ShowItemStatus();
}

void frmMain::mnuEditSelectNone_Click()
{
    m_document.setSelection({});
    ShowItemStatus();
}

void frmMain::bandSelect(QRect pixels, Qt::KeyboardModifiers modifiers)
{
    // Without Ctrl the items touched replace the selection, so a band around nothing clears it;
    // with Ctrl such a band changes nothing. In both cases the focus then stays where it was.
    const std::vector<ItemId> touched = m_canvas->items()->itemsIn(pixels);
    if (modifiers & Qt::ControlModifier)
        m_document.addToSelection(touched);
    else
        m_document.setSelection(touched);
    if (!touched.empty())
        focusSelection();
    ShowItemStatus();
}

void frmMain::focusSelection()
{
    ItemLayer* items = m_canvas->items();
    const ShownItem* focused = items->focusedItem();
    // Focus that is already on a selected item stays on it, so the arrow keys go on from there;
    // otherwise it goes to the current item. With nothing selected and no current item, it is left
    // alone.
    if (focused && m_document.isSelected(focused->id))
        items->focusItem(focused->id);
    else if (const SkinItem* current = m_document.currentItem())
        items->focusItem(current->Id);
}
