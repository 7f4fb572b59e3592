/*
 * Builds a fixed-size settings dialog whose controls are tied to members of ProjectSettings by one
 * table, m_fields. Filling copies the given settings into m_filled, shows each table row in its
 * control and records in m_shown what the control then displays. run() blocks until the dialog
 * ends; OK checks the required texts, decodes both pictures and then overlays the changed fields
 * on a copy of m_filled. Fields must be filled before run(), because that snapshot decides what
 * counts as a change.
 */
#include "frmprop.h"

#include "artwork.h"
#include "colorbox.h"
#include "document/excerpt.h"
#include "document/numbertext.h"
#include "document/skinitem.h"
#include "linetextvalidator.h"
#include "messages.h"
#include "platform.h"
#include "qtforms/qtforms.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These texts are both what the list shows and what is stored, and they are matched exactly: "0.9"
// finds entry 1, while "0.90" would get an entry of its own.
const QStringList kTransparencies = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5",
                                     "0.4", "0.3", "0.2", "0.1", "0.0"};
// The order matters here and in the logo list, because the index is stored and not the text: Right
// is written as "1", Top Right as 2.
const QStringList kAlignments = {"Left", "Right"};
const QStringList kLogoPlaces = {"Centered", "Top Left", "Top Right", "Bottom Left",
                                 "Bottom Right"};

// Creates one control: its name, its rectangle in twips and, for labels,
// buttons and frames, its caption.
template <typename Widget, typename... Caption>
Widget* Make(QWidget* parent, const char* name, QRect twips, const Caption*... caption)
{
    // The caption pack expands to no argument or to one in front of the parent, so the same call
    // fits QLineEdit(parent) and QLabel(text, parent). The parent owns the new widget and deletes
    // it.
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

// What each entry of a list of places stands for: its index.
QStringList Indexes(qsizetype count)
{
    // For a count of 2 the result is "0", "1", so a stored index can be looked up as text just
    // like a transparency.
    QStringList indexes;
    for (qsizetype i = 0; i < count; ++i)
        indexes << QString::number(i);
    return indexes;
}

// Selects the entry standing for value (values holds what each entry stands
// for), or nothing for no value. A value no entry stands for gets an entry of
// its own after the list's, marked as read from the file; one left from an
// earlier filling goes.
void ShowInList(QComboBox* list, const QStringList& values, const std::string& value)
{
    // Relies on the list already holding one entry for each of values; whatever lies beyond them
    // can only be an extra entry from before.
    while (list->count() > values.size())
        list->removeItem(list->count() - 1);
    qsizetype entry = values.indexOf(FromUtf8(value));
    // With the 11 transparencies, "0.75" is not found, is appended behind entry 10 and so is
    // selected as entry 11. An empty value adds nothing and leaves entry at -1, which clears the
    // selection.
    if (entry < 0 && !value.empty()) {
        list->addItem(QStringLiteral("%1 (from the file)").arg(FromUtf8(Excerpt(value))));
        entry = values.size();
    }
    list->setCurrentIndex(static_cast<int>(entry));
}

// What a field shows: a list its entry, a box its text.
QVariant ShownIn(const QWidget* field)
{
    // Works for combo boxes and line edits, ColorBox included; any other widget would end in a
    // null pointer below, so m_fields may hold only these kinds.
    if (const auto* list = qobject_cast<const QComboBox*>(field))
        return list->currentIndex();
    return qobject_cast<const QLineEdit*>(field)->text();
}

// Must stay below kAlignments and kLogoPlaces: objects in one source file are initialized in order
// of definition, and these two read the sizes of the lists above.
const QStringList kAlignValues = Indexes(kAlignments.size());
const QStringList kLogoValues = Indexes(kLogoPlaces.size());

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
    // Typing is blocked, but setText from cmdBFF_Click still works, and the new folder is then
    // noticed as a change like any typed text.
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
    // Both transparency lists carry the same object name; the Index property set further down
    // tells them apart. Entry 0 is the default for texts, entry 1 belongs to the menu bar.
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
    // Enter presses OK from the other fields.
    cmdOK->setDefault(true);
    // Each box is named by its label for screen readers, and the pickers by what they pick.
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {lblSkinName, txtSkinName}, {lblAuthor, txtAuthor},  {lblWork, txtWork},
        {lblBack, txtBack},         {lblLaunch, txtLaunch},  {lblLogo, cboLogo},
        {Label4, txtDefColor},      {lblTrans, cboTrans[0]}, {lblAlign, cboAlign},
        {lblBar1, txtBar1},         {lblBar2, txtBar2},      {Label1, txtMenu1},
        {Label2, txtMenu2},         {Label3, cboTrans[1]}};
    for (const auto& [label, box] : buddies)
        label->setBuddy(box);
    cmdBFF->setAccessibleName(QStringLiteral("Choose the working folder"));
    cmdOpenBack->setAccessibleName(QStringLiteral("Choose the background picture"));
    cmdOpenLaunch->setAccessibleName(QStringLiteral("Choose the launch picture"));
    // Filling and storing both walk this table, so a new setting needs its row here and nothing in
    // showField or storeField if it is of an existing kind. List rows must name their values. Only
    // txtDefColor holds a decimal number; the other four colour boxes keep their setting as text.
    m_fields = {{txtSkinName, &ProjectSettings::SkinName},
                {txtAuthor, &ProjectSettings::Author},
                {txtWork, &ProjectSettings::WorkDir},
                // A path chosen or typed names its file, so the path and the file
                // name written and copied always belong together.
                {txtBack, &ProjectSettings::BackFile, nullptr, &ProjectSettings::BackTitle},
                {txtLaunch, &ProjectSettings::LaunchFile, nullptr, &ProjectSettings::LaunchTitle},
                {cboLogo, nullptr, &kLogoValues},
                {txtDefColor, &ProjectSettings::DefColor, nullptr, nullptr, true},
                {cboTrans[0], &ProjectSettings::DefTrans, &kTransparencies},
                {cboAlign, &ProjectSettings::DefAlign, &kAlignValues},
                {txtBar1, &ProjectSettings::BarColor1},
                {txtBar2, &ProjectSettings::BarColor2},
                {txtMenu1, &ProjectSettings::MenuColor1},
                {txtMenu2, &ProjectSettings::MenuColor2},
                {cboTrans[1], &ProjectSettings::BarTrans, &kTransparencies}};
    cboTrans[0]->setProperty("Index", 0);
    cboTrans[1]->setProperty("Index", 1);

    const QWidget* focusOrder[] = {txtSkinName, txtAuthor,     txtWork, txtBack,     cmdOpenBack,
                                   txtLaunch,   cmdOpenLaunch, cboLogo, txtDefColor, cboTrans[0],
                                   cboAlign,    txtBar1,       txtBar2, txtMenu1,    txtMenu2,
                                   cboTrans[1], cmdOK,         cmdBFF};
    // Each call links a widget to the one before it, so the chain has to be built front to back;
    // cmdBFF comes last although it sits beside txtWork.
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(const_cast<QWidget*>(focusOrder[i - 1]), const_cast<QWidget*>(focusOrder[i]));

    connect(cmdBFF, &QPushButton::clicked, this, &frmProp::cmdBFF_Click);
    connect(cmdOpenBack, &QPushButton::clicked, this, [this] { pickPicture(txtBack); });
    connect(cmdOpenLaunch, &QPushButton::clicked, this, [this] { pickPicture(txtLaunch); });
    // The pointer is captured by value, since the loop variable is gone by the time a box is
    // clicked.
    for (ColorBox* box : {txtDefColor, txtBar1, txtBar2, txtMenu1, txtMenu2})
        connect(box, &ColorBox::clicked, this, [this, box] { pickColor(box); });
    connect(cmdOK, &QPushButton::clicked, this, &frmProp::cmdOK_Click);

    // Has to run after the lists are created and before any filling, because ShowInList counts on
    // their regular entries.
    Form_Load();
    txtSkinName->setFocus();
}

// Fills the lists once, from the constructor; a second call would append every entry again.
void frmProp::Form_Load()
{
    m_firstTime = true;
    for (QComboBox* list : cboTrans) {
        list->addItems(kTransparencies);
        // A combo box selects its first entry by itself when items are added to an empty one, so
        // the selection is taken back to none.
        list->setCurrentIndex(-1);
    }
    cboAlign->addItems(kAlignments);
    cboAlign->setCurrentIndex(-1);
    cboLogo->addItems(kLogoPlaces);
    cboLogo->setCurrentIndex(-1);
}

// Going through fillFromSettings also replaces m_filled, which is what keeps settings without a
// field from carrying over into the new project.
void frmProp::resetForNewProject()
{
    // A skin of its own: nothing of the one before, the lines kept from its file included.
    ProjectSettings fresh;
    ResetAttributes(fresh);
    fillFromSettings(fresh);
}

// Makes s the new base for the next OK and discards the earlier snapshot.
void frmProp::fillFromSettings(const ProjectSettings& s)
{
    m_filled = s;
    m_shown.clear();
    for (const Field& field : m_fields) {
        showField(field, s);
        // Read back from the control and not taken from s, because a control may display a value
        // differently from how it is stored; comparing with s would then report a change nobody
        // made.
        m_shown.insert(field.widget, ShownIn(field.widget));
    }
}

void frmProp::showField(const Field& field, const ProjectSettings& s)
{
    if (auto* list = qobject_cast<QComboBox*>(field.widget)) {
        // A LogoType of -1 becomes the empty text and so selects nothing; 2 becomes "2" and
        // selects Top Right; 7 matches none of the five places and appears as an added sixth
        // entry.
        const std::string logo = s.LogoType == -1 ? std::string() : std::to_string(s.LogoType);
        ShowInList(list, *field.values, field.value ? s.*field.value : logo);
        return;
    }
    const std::string& value = s.*field.value;
    if (auto* colorBox = qobject_cast<ColorBox*>(field.widget)) {
        // Only the text counts in a colour given as text; a colour picked before shows no longer.
        colorBox->clear();
        // Text that is not a whole number leaves the box cleared. The setting still survives OK,
        // since the cleared box is what the snapshot records.
        if (field.colorNumber) {
            if (const auto color = ReadWholeNumber(value))
                colorBox->setColor(static_cast<std::int32_t>(*color));
            return;
        }
    }
    static_cast<QLineEdit*>(field.widget)->setText(FromUtf8(value));
}

// Writes one field into s, which cmdOK_Click has prepared as a copy of m_filled; an untouched
// field returns at once and keeps its original text byte for byte.
void frmProp::storeField(const Field& field, ProjectSettings& s) const
{
    if (!changed(field.widget))
        return;
    if (const auto* list = qobject_cast<const QComboBox*>(field.widget)) {
        // Entry 1 is stored as "0.9" for a transparency and as "1" for the alignment. The added
        // entry never gets this far: it exists only when the filling selected it, so choosing it
        // again counts as unchanged.
        if (field.value)
            s.*field.value = ToUtf8(field.values->value(list->currentIndex()));
        else
            s.LogoType = static_cast<std::int16_t>(list->currentIndex());
        return;
    }
    if (field.colorNumber) {
        const auto* box = static_cast<const ColorBox*>(field.widget);
        // The colour is written as decimal text, the form showField reads; a box that yields no
        // colour is stored as white.
        s.*field.value = std::to_string(box->color().value_or(kWhite));
        return;
    }
    const QString text = static_cast<const QLineEdit*>(field.widget)->text();
    s.*field.value = ToUtf8(text);
    // A path ending in skins/back.jpg sets the title to back.jpg, and an emptied path empties the
    // title too. An unchanged path leaves the stored title alone.
    if (field.title)
        s.*field.title = ToUtf8(QFileInfo(text).fileName());
}

// Compares with the snapshot, not with a record of edits, so typing something and restoring it is
// no change. A field that was never filled has no snapshot and counts as changed.
bool frmProp::changed(const QWidget* field) const
{
    return ShownIn(field) != m_shown.value(field);
}

std::optional<AcceptedProject> frmProp::run()
{
    // Clears the result of an earlier run, so closing the dialog now cannot return old settings.
    m_accepted.reset();
    exec();
    return std::move(m_accepted);
}

// Escape and the close box both arrive here, while OK goes through accept() and leaves m_closed
// untouched.
void frmProp::reject()
{
    m_closed = true;
    QDialog::reject();
}

void frmProp::cmdBFF_Click()
{
    const auto folder = m_platform.BrowseForFolder(this, Messages::FolderTitle, txtWork->text());
    if (!folder)
        return;
    // The subfolder is created inside the chosen folder, but the box receives the chosen folder
    // itself. Cancelling returned earlier, leaving disk and box as they were.
    m_platform.CreateSubfolder(*folder, Messages::NewFolderName);
    txtWork->setText(*folder);
}

void frmProp::pickPicture(QLineEdit* box)
{
    box->setText(
        m_platform.PickJpegFile(this, PictureStartFolder(box->text(), txtWork->text())).path);
}

// The picker opens at the box's own start colour; cancelling it leaves the box alone.
void frmProp::pickColor(ColorBox* box)
{
    if (const auto color = m_platform.PickColor(this, box->startColor()))
        box->setColor(*color);
}

// Each failed check shows a message, puts the focus on the field concerned and returns with the
// dialog still open and m_accepted empty.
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
    // Same order as pictures: 0 is the background and 1 the launch picture, as AcceptedProject
    // receives them below. Both are decoded even if their paths did not change, since the caller
    // gets the images as well.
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
    // Starting from a copy keeps settings that have no field. m_filled itself stays as it was, so
    // another run without a new filling compares against the same base.
    ProjectSettings s = m_filled;
    for (const Field& field : m_fields)
        storeField(field, s);

    // Shown only at the first OK that passes all checks; a refused attempt does not use it up.
    if (m_firstTime)
        m_platform.ShowMessage(this, Messages::PropertiesHint);
    // Must be set before accept(), which ends the exec() in run(); run() then hands this value
    // out.
    m_accepted = AcceptedProject{std::move(s), pictures[0], pictures[1]};
    m_firstTime = false;
    accept();
}
