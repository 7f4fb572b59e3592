/*
 * Drives the project properties dialog through the main window's menu and checks what it shows,
 * refuses and stores. Most tests queue answers for the folder, file and colour choosers in the
 * fixture's platform, then open the dialog through OnDialog or its wrappers NewProject and
 * PropertiesOk, which hand it to a callback while it is on screen. Afterwards they compare the
 * document's settings as one map from Stored, the messages shown and the state of the main window.
 * Answers are used up in the order they were queued, so that order must match the clicks. The
 * layout tests near the end build the dialog directly and only inspect its controls.
 */
#include "canvas/canvasview.h"
#include "canvas/picturebox.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/colorbox.h"
#include "windows/frmprop.h"
#include "windows/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

namespace {

// The buttons that ProjectOpen and NoProjectOpen look up by object name. Both use the result
// unchecked, so each name here must exist in the main window.
const char* const kButtons[] = {"cmdAddTime", "cmdAddCD",     "cmdAddIP",   "cmdAddName",
                                "cmdAddVer",  "cmdAddRDName", "cmdAddSpace"};

// Every stored setting by name, so a whole set compares at once.
QMap<QString, QString> Stored(const ProjectSettings& s)
{
    // The settings are std::string, while the map holds QString, so that a failed comparison can
    // be printed and a row can name a setting by its text.
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    // LogoType is the one number among them and is kept as decimal text, so no logo appears as
    // "-1". A setting added to ProjectSettings goes unchecked by the tests until it is listed here
    // too.
    return {{"SkinName", q(s.SkinName)},       {"Author", q(s.Author)},
            {"WorkDir", q(s.WorkDir)},         {"BackFile", q(s.BackFile)},
            {"BackTitle", q(s.BackTitle)},     {"LaunchFile", q(s.LaunchFile)},
            {"LaunchTitle", q(s.LaunchTitle)}, {"LogoType", QString::number(s.LogoType)},
            {"DefColor", q(s.DefColor)},       {"DefTrans", q(s.DefTrans)},
            {"DefAlign", q(s.DefAlign)},       {"BarColor1", q(s.BarColor1)},
            {"BarColor2", q(s.BarColor2)},     {"BarTrans", q(s.BarTrans)},
            {"MenuColor1", q(s.MenuColor1)},   {"MenuColor2", q(s.MenuColor2)}};
}

// Searches the whole tree below the dialog by object name, so controls inside the frames are found
// as well. The widget must also be of the type asked for; otherwise the result is null, which
// Shown uses to tell a list from a box.
template <typename Widget = QWidget> Widget* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

// The transparency list of the attributes (0) or of the menu (1).
QComboBox* TransList(QWidget* dialog, int index)
{
    // Both lists carry the same object name, so a search by name alone could not choose between
    // them. The dynamic property "Index" tells them apart.
    for (QComboBox* list : dialog->findChildren<QComboBox*>(QStringLiteral("cboTrans")))
        if (list->property("Index") == QVariant(index))
            return list;
    // Reached when no list has the index; the callers use the result unchecked, so they must pass
    // 0 or 1.
    return nullptr;
}

// The folder as the chooser would answer it. The tests expect this same text back in txtWork and
// in WorkDir, so the separators have to match.
QString Native(const QTemporaryDir& folder)
{
    return QDir::toNativeSeparators(folder.path());
}

// Base is the palette role a line edit paints behind its text, so this is the colour the user sees
// in the box.
QColor Background(QWidget* box)
{
    return box->palette().color(QPalette::Base);
}

// Opens the properties dialog through the menu entry and runs act on it. A
// dialog act leaves open is closed with its close box, so no test can hang.
// Gives whether the dialog opened.
bool OnDialog(MainWindowFixture& f, const char* entry, const std::function<void(frmProp*)>& act)
{
    // The callback holds its own copy of this pointer, so the flag stays valid however late the
    // poll ends, even after this function has returned.
    auto ran = std::make_shared<bool>(false);
    bool opened = false;
    // Set up before the entry is triggered, since a modal dialog holds up the code that opened it
    // until it is closed.
    WhenModal([&, ran](QWidget* modal) {
        *ran = true;
        // The modal widget may be missing or may be another window than the properties dialog.
        // Another window is closed here and act is not run, so the result stays false.
        auto* dialog = qobject_cast<frmProp*>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        // Set before act runs, so the result says that the dialog came up and nothing about
        // whether its OK was accepted.
        opened = true;
        act(dialog);
        // An act that clicked OK successfully or closed the dialog itself leaves nothing to do.
        // After a refused OK the dialog is still visible and is closed here without storing.
        if (dialog->isVisible())
            dialog->close();
    });
    f.trigger(entry);
    // An entry that opened nothing leaves the poll running; let it end here.
    if (!*ran && !QTest::qWaitFor([&] { return *ran; }, 10000))
        qWarning("%s: the dialog poll never ended", entry);
    // Callers wrap this in QVERIFY; without that, an act that never ran would leave their captured
    // variables at their starting values.
    return opened;
}

// File > New with a skin name and a chosen working folder, then OK.
bool NewProject(MainWindowFixture& f, const QTemporaryDir& work, const QString& skinName = "Neon",
                const std::function<void(frmProp*)>& more = {})
{
    // Queued before the dialog opens, because the click on cmdBFF takes it. It goes behind answers
    // already waiting, so a test that needs a further folder answer has to queue it inside more.
    f.platform.folderAnswers.enqueue(Native(work));
    return OnDialog(f, "mnuFileNew", [&](frmProp* dialog) {
        // Name and folder are what OK insists on. They are filled in before more runs, so more can
        // overwrite them or fill in the rest, and OK comes last.
        Child<QLineEdit>(dialog, "txtSkinName")->setText(skinName);
        Child<QPushButton>(dialog, "cmdBFF")->click();
        if (more)
            more(dialog);
        QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    });
}

// Tools > Project Properties, then OK.
bool PropertiesOk(MainWindowFixture& f, const std::function<void(frmProp*)>& before = {})
{
    // True means that the dialog opened. A test that needs to know whether OK was accepted has to
    // look at the settings, the messages or the dialog itself.
    return OnDialog(f, "mnuToolsProp", [&](frmProp* dialog) {
        if (before)
            before(dialog);
        QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    });
}

// Whether the window is in the state of an open project. The add buttons are given separately
// because they are off while the launch page shows, though the project is open.
bool ProjectOpen(MainWindowFixture& f, bool addButtons)
{
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuTools", "mnuView"})
        if (!f.action(name)->isEnabled())
            return false;
    if (!f.window->canvas().backPage()->isEnabled() ||
        !f.window->canvas().launchPage()->isEnabled())
        return false;
    // Each button must match addButtons, so a mixture of enabled and disabled ones fails for
    // either value.
    for (const char* name : kButtons)
        if (f.window->findChild<QPushButton*>(QLatin1String(name))->isEnabled() != addButtons)
            return false;
    return true;
}

// Not the opposite of ProjectOpen: here each entry, page and button must be disabled, so a window
// left half open fails both checks.
bool NoProjectOpen(MainWindowFixture& f)
{
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuTools", "mnuView"})
        if (f.action(name)->isEnabled())
            return false;
    if (f.window->canvas().backPage()->isEnabled() || f.window->canvas().launchPage()->isEnabled())
        return false;
    for (const char* name : kButtons)
        if (f.window->findChild<QPushButton*>(QLatin1String(name))->isEnabled())
            return false;
    return true;
}

// Sets one stored setting by its name; LogoType takes a number, empty for none.
void Store(ProjectSettings& s, const QString& name, const QString& value)
{
    if (name == "LogoType") {
        // Minus one stands for no logo. Other text is read as a number, so "7" and "-5" reach the
        // setting although the dialog's list has no such entries.
        s.LogoType = value.isEmpty() ? std::int16_t(-1) : value.toShort();
        return;
    }
    // Maps a name to the member it sets, so that a data row can choose a setting by text:
    // "BarTrans" with ".5" sets s.BarTrans to ".5". WorkDir, LaunchFile and LaunchTitle are not in
    // it.
    const std::map<QString, std::string ProjectSettings::*> texts = {
        {"SkinName", &ProjectSettings::SkinName},     {"Author", &ProjectSettings::Author},
        {"BackFile", &ProjectSettings::BackFile},     {"BackTitle", &ProjectSettings::BackTitle},
        {"DefColor", &ProjectSettings::DefColor},     {"DefTrans", &ProjectSettings::DefTrans},
        {"DefAlign", &ProjectSettings::DefAlign},     {"BarColor1", &ProjectSettings::BarColor1},
        {"BarColor2", &ProjectSettings::BarColor2},   {"BarTrans", &ProjectSettings::BarTrans},
        {"MenuColor1", &ProjectSettings::MenuColor1}, {"MenuColor2", &ProjectSettings::MenuColor2}};
    // A name that is not in the map makes at() throw instead of quietly setting nothing, so a
    // misspelt row cannot pass.
    s.*texts.at(name) = value.toStdString();
}

// What a field shows: a box its text, a list its chosen entry. The two
// transparency lists are cboTrans0 and cboTrans1.
QString Shown(QWidget* dialog, const QString& field)
{
    // The last character is the index: "cboTrans1" gives the list with index 1, the one in the
    // menu frame. This has to come first, as no widget is named "cboTrans1".
    if (field.startsWith("cboTrans"))
        return TransList(dialog, field.right(1).toInt())->currentText();
    // A line edit of this name is not a QComboBox, so the search gives null and the field is read
    // as a box below.
    if (auto* list = Child<QComboBox>(dialog, qPrintable(field)))
        return list->currentText();
    return Child<QLineEdit>(dialog, qPrintable(field))->text();
}

// The states a picture file can be in when OK checks it. Good is the one that badPictureRefused
// expects to be accepted.
enum class Picture { Good, TextFile, Missing, Empty, CutOff };

// A picture file of the kind inside folder; its path with native separators.
QString MakePicture(const QTemporaryDir& folder, const QString& name, Picture kind)
{
    // The result is a path in each case, also where no file is made, so a test can type it into
    // the dialog and look for it in the message.
    const QString path = folder.filePath(name);
    switch (kind) {
    case Picture::Good:
        return WriteJpeg(path);
    // The name may end in .jpg while the content is plain text, so a check of the extension alone
    // would let it through.
    case Picture::TextFile: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("This is plain text, not a picture.\r\n");
        break;
    }
    case Picture::Empty: {
        // Opening for writing creates the file, and closing it at once leaves it at zero bytes: it
        // exists but holds no picture.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        break;
    }
    case Picture::CutOff:
        return WriteCutOffJpeg(path);
    // Nothing is written, so the path names a file that does not exist in the temporary folder.
    case Picture::Missing:
        break;
    }
    return QDir::toNativeSeparators(path);
}

} // namespace

// Lets QTest carry a Picture in a data column. It has to stand at global scope, outside the
// namespace above, and before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(Picture)

class TestFrmProp : public QObject {
    Q_OBJECT
private slots:
    // --- File > New and OK ------------------------------------------------

    void newProjectStoresDefaults_data()
    {
        // The second row fills the dialog and the document with other values first, so anything
        // that File > New failed to reset would show up in the comparison.
        QTest::addColumn<bool>("afterProject");
        QTest::newRow("at start") << false;
        QTest::newRow("after a project with every field set") << true;
    }
    void newProjectStoresDefaults()
    {
        QFETCH(bool, afterProject);
        QTemporaryDir work;
        QTemporaryDir earlier;
        MainWindowFixture f;
        const SkinItem* item = f.document.addItem(kItemKinds[0]);
        QVERIFY(item);
        // Kept as a number because the item is looked up afresh after the new project; the pointer
        // is not relied on across it.
        const int index = item->Index;
        // Values unlike the new project's defaults: colour 255 against 16777215, transparency 0.3
        // against 0.5 and right alignment against left. An item overwritten with the defaults
        // would be noticed.
        f.document.editItem(item->Id, [](SkinItem& edited) {
            edited.ForeColor = 255;
            edited.Tag = "0.3";
            edited.Left = 1234;
            edited.Alignment = 1;
        });
        if (afterProject) {
            // The first answer goes to cmdOpenBack and the second to cmdOpenLaunch, in the order
            // the buttons are clicked below.
            f.platform.fileAnswers.enqueue({WriteJpeg(earlier.filePath("b.jpg")), "b.jpg"});
            f.platform.fileAnswers.enqueue({WriteJpeg(earlier.filePath("l.jpg")), "l.jpg"});
            // One colour for each of the five boxes clicked below, in the same order, so txtMenu2
            // gets 0x010203.
            for (int colour : {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x010203})
                f.platform.colourAnswers.enqueue(colour);
            QVERIFY(NewProject(f, earlier, "Old", [](frmProp* dialog) {
                Child<QLineEdit>(dialog, "txtAuthor")->setText("Pennon");
                Child<QPushButton>(dialog, "cmdOpenBack")->click();
                Child<QPushButton>(dialog, "cmdOpenLaunch")->click();
                Child<QComboBox>(dialog, "cboLogo")->setCurrentIndex(3);
                Child<QComboBox>(dialog, "cboAlign")->setCurrentIndex(1);
                TransList(dialog, 0)->setCurrentIndex(0);
                TransList(dialog, 1)->setCurrentIndex(2);
                for (const char* box :
                     {"txtDefColor", "txtBar1", "txtBar2", "txtMenu1", "txtMenu2"})
                    QTest::mouseClick(Child(dialog, box), Qt::LeftButton);
            }));
            // A chosen colour has red in its lowest byte, while the setting is written red first:
            // 0x010203 is red 03, green 02 and blue 01, thus "030201". It also proves that the
            // earlier project really was stored.
            QCOMPARE(f.document.settings().MenuColor2, std::string("030201"));
            QVERIFY(f.window->canvas().backPicture()->hasPicture());
        }

        // The first name collected is txtSkinName, an ordinary box whose background serves as the
        // measure for the four colour boxes.
        QStringList backgrounds;
        QVERIFY(NewProject(f, work, "Neon", [&](frmProp* dialog) {
            for (const char* box : {"txtSkinName", "txtBar1", "txtBar2", "txtMenu1", "txtMenu2"})
                backgrounds << Background(Child(dialog, box)).name();
        }));

        // Starts from untouched settings, so what is not named below, such as the author,
        // pictures, bar and menu colours, must be back at its default.
        QMap<QString, QString> expected = Stored(ProjectSettings());
        expected["SkinName"] = "Neon";
        expected["WorkDir"] = Native(work);
        expected["LogoType"] = "0";
        // White as a decimal number, 0xFFFFFF. The default font colour is stored this way, unlike
        // the bar and menu colours, which are stored as six hex digits.
        expected["DefColor"] = "16777215";
        expected["DefTrans"] = "0.5";
        expected["DefAlign"] = "0";
        QCOMPARE(Stored(f.document.settings()), expected);
        // The menu colour boxes show no colour any more.
        QCOMPARE(backgrounds, QStringList(5, backgrounds.value(0)));

        // File > New replaces the settings but keeps the items, here the one added before there
        // was a project, with the values it was given.
        QCOMPARE(f.document.itemCount(), std::size_t(1));
        item = f.document.find(kItemKinds[0], index);
        QVERIFY(item);
        QCOMPARE(item->ForeColor, 255);
        QCOMPARE(item->Tag, std::string("0.3"));
        QCOMPARE(item->Left, 1234.0f);
        QCOMPARE(item->Alignment, std::int16_t(1));

        // One hint in both rows. In the second row it came with the earlier project's OK, and the
        // messages are not cleared in between, so this also shows that the next OK adds none.
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::PropertiesHint));
        QVERIFY(ProjectOpen(f, true));
        QVERIFY(!f.window->canvas().backPicture()->hasPicture());
        QVERIFY(!f.window->canvas().launchPicture()->hasPicture());
        QVERIFY(f.window->propertiesWindow());
        // After OK the dialog is hidden but kept. After the close box it is gone, as the tests of
        // the close box check.
        QVERIFY(!f.window->propertiesWindow()->isVisible());
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    // OK must follow the page on view when it updates the window: items cannot be added on the
    // launch page, so the buttons come back only with the background page.
    void okOnLaunchPageKeepsAddButtonsDisabled()
    {
        QTemporaryDir work;
        MainWindowFixture f;
        QVERIFY(NewProject(f, work));
        f.trigger("mnuViewLaunch");
        QVERIFY(PropertiesOk(f));
        QVERIFY(ProjectOpen(f, false));
        f.trigger("mnuViewBack");
        QVERIFY(ProjectOpen(f, true));
    }

    // The messages are left uncleared on purpose of the count: the list still holds the single
    // hint from the first OK. The settings may differ in the author alone.
    void secondOkShowsNoHint()
    {
        QTemporaryDir work;
        MainWindowFixture f;
        QVERIFY(NewProject(f, work));
        const auto first = Stored(f.document.settings());
        QVERIFY(PropertiesOk(
            f, [](frmProp* dialog) { Child<QLineEdit>(dialog, "txtAuthor")->setText("Pennon"); }));
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::PropertiesHint));
        auto expected = first;
        expected["Author"] = "Pennon";
        QCOMPARE(Stored(f.document.settings()), expected);
    }

    // --- Refusals -----------------------------------------------------------

    void okNeedsNameThenFolder_data()
    {
        QTest::addColumn<QString>("skinName");
        QTest::addColumn<bool>("chooseFolder");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<QString>("focus");
        // With both missing, the name is asked for first, so the refusal names it and not the
        // folder.
        QTest::newRow("nothing entered") << "" << false << Messages::NoSkinName << "txtSkinName";
        QTest::newRow("folder but no name") << "" << true << Messages::NoSkinName << "txtSkinName";
        QTest::newRow("name but no folder") << "Neon" << false << Messages::NoWorkDir << "txtWork";
        // The name is checked for being empty, without trimming. Three blanks pass and are stored
        // as they are.
        QTest::newRow("blanks are a name") << "   " << true << QString() << QString();
    }
    void okNeedsNameThenFolder()
    {
        QFETCH(QString, skinName);
        QFETCH(bool, chooseFolder);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        QTemporaryDir work;
        MainWindowFixture f;
        if (chooseFolder)
            f.platform.folderAnswers.enqueue(Native(work));

        bool stillOpen = false;
        QString focused;
        QVERIFY(OnDialog(f, "mnuFileNew", [&](frmProp* dialog) {
            Child<QLineEdit>(dialog, "txtSkinName")->setText(skinName);
            if (chooseFolder)
                Child<QPushButton>(dialog, "cmdBFF")->click();
            // Focus is put on a box that no refusal names, so finding it on txtSkinName or txtWork
            // afterwards proves that the refusal moved it there.
            Child(dialog, "txtAuthor")->setFocus();
            QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
            // Read inside the callback, since OnDialog closes a dialog left open, and afterwards a
            // refusal could not be told from success.
            stillOpen = dialog->isVisible();
            if (dialog->focusWidget())
                focused = dialog->focusWidget()->objectName();
        }));

        // The accepted row ends in this branch; the checks after it are for refusals.
        if (refusal.isEmpty()) {
            QVERIFY(!stillOpen);
            QCOMPARE(f.platform.messageTexts(), QStringList(Messages::PropertiesHint));
            QCOMPARE(f.document.settings().SkinName, skinName.toStdString());
            QVERIFY(ProjectOpen(f, true));
            return;
        }
        QVERIFY(stillOpen);
        QCOMPARE(f.platform.messageTexts(), QStringList(refusal));
        QCOMPARE(focused, focus);
        // A refused OK must store nothing, not even the name or folder that was filled in
        // properly.
        QCOMPARE(Stored(f.document.settings()), Stored(ProjectSettings()));
        // Closed with the close box after the refusal: still no project.
        QVERIFY(NoProjectOpen(f));
        QVERIFY(!f.window->propertiesWindow());
    }

    // Each row but the last has one bad picture, and focus names the box that holds it.
    void badPictureRefused_data()
    {
        QTest::addColumn<Picture>("back");
        QTest::addColumn<Picture>("launch");
        QTest::addColumn<QString>("focus");
        QTest::newRow("background is text named .jpg")
            << Picture::TextFile << Picture::Good << "txtBack";
        QTest::newRow("background missing") << Picture::Missing << Picture::Good << "txtBack";
        QTest::newRow("background empty file") << Picture::Empty << Picture::Good << "txtBack";
        QTest::newRow("launch is text named .jpg")
            << Picture::Good << Picture::TextFile << "txtLaunch";
        QTest::newRow("launch missing") << Picture::Good << Picture::Missing << "txtLaunch";
        QTest::newRow("launch empty file") << Picture::Good << Picture::Empty << "txtLaunch";
        QTest::newRow("background cut off") << Picture::CutOff << Picture::Good << "txtBack";
        QTest::newRow("launch cut off") << Picture::Good << Picture::CutOff << "txtLaunch";
        // With both bad, the background is reported and gets the focus, and one message is shown,
        // so the check stops at the first bad picture.
        QTest::newRow("both bad") << Picture::Missing << Picture::TextFile << "txtBack";
    }
    void badPictureRefused()
    {
        QFETCH(Picture, back);
        QFETCH(Picture, launch);
        QFETCH(QString, focus);
        QTemporaryDir work;
        QTemporaryDir pictures;
        MainWindowFixture f;
        QVERIFY(NewProject(f, work));
        // Drops the hint from the first OK, so that the count below covers the refusal alone.
        f.platform.messages.clear();
        const auto before = Stored(f.document.settings());

        const QString backPath = MakePicture(pictures, "x.jpg", back);
        const QString launchPath = MakePicture(pictures, "y.jpg", launch);
        // The focus column also decides which path the message must contain; with both bad that is
        // the background's.
        const QString badPath = focus == "txtBack" ? backPath : launchPath;
        bool stillOpen = false;
        QString focused;
        QVERIFY(OnDialog(f, "mnuToolsProp", [&](frmProp* dialog) {
            // The paths are typed and not chosen, so OK itself has to find out that a file cannot
            // be used.
            Child<QLineEdit>(dialog, "txtBack")->setText(backPath);
            Child<QLineEdit>(dialog, "txtLaunch")->setText(launchPath);
            Child(dialog, "txtSkinName")->setFocus();
            QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
            stillOpen = dialog->isVisible();
            if (dialog->focusWidget())
                focused = dialog->focusWidget()->objectName();
        }));

        QVERIFY(stillOpen);
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY2(f.platform.messages[0].text.contains(badPath),
                 qPrintable(f.platform.messages[0].text));
        QCOMPARE(focused, focus);
        QCOMPARE(Stored(f.document.settings()), before);
        // Neither page gets a picture, though one of the two files is good in most rows: both have
        // to pass before anything is applied.
        QVERIFY(!f.window->canvas().backPicture()->hasPicture());
        QVERIFY(!f.window->canvas().launchPicture()->hasPicture());
    }

    // --- What the skin holds -------------------------------------------------

    void okWithoutChangesKeepsTheSkin_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value"); // as the skin holds it; empty: none
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown"); // what the field shows of it; null: not checked
        // Longer than the 32767 characters a QLineEdit holds by default. The box shows a shortened
        // name, yet OK must leave all 40000 in the setting.
        const QString longName(40000, QLatin1Char('N'));
        // The box drops the tab, so its text differs from the setting without the user having
        // changed anything. Storing the shown text would turn the name into "Neon".
        QTest::newRow("name with a tab") << "SkinName" << "Ne\ton" << "txtSkinName" << "Neon";
        QTest::newRow("name longer than its box")
            << "SkinName" << longName << "txtSkinName" << longName.left(32767);
        QTest::newRow("author") << "Author" << "A. Pennon" << "txtAuthor" << "A. Pennon";
        QTest::newRow("no author") << "Author" << "" << "txtAuthor" << "";
        QTest::newRow("background not found") << "BackFile" << "" << "txtBack" << "";
        // The title differs from the file's own name in its case. The shown text is left null, as
        // this row is about the title surviving OK.
        QTest::newRow("background named in another case")
            << "BackTitle" << "Back.JPG" << "txtBack" << QString();
        QTest::newRow("logo") << "LogoType" << "3" << "cboLogo" << "Bottom Left";
        QTest::newRow("no logo") << "LogoType" << "" << "cboLogo" << "";
        // The list has entries for 0 to 4, so the value gets an extra entry of its own, marked as
        // coming from the file, and OK must store 7 again.
        QTest::newRow("logo 7") << "LogoType" << "7" << "cboLogo" << "7 (from the file)";
        QTest::newRow("logo -5") << "LogoType" << "-5" << "cboLogo" << "-5 (from the file)";
        // The setting is a decimal number with red in the lowest byte, so 255 is shown as FF0000.
        QTest::newRow("default colour") << "DefColor" << "255" << "txtDefColor" << "FF0000";
        QTest::newRow("no default colour") << "DefColor" << "" << "txtDefColor" << "";
        // Text that is no number gives an empty box, but "red" must still be in the setting after
        // OK.
        QTest::newRow("default colour not a number") << "DefColor" << "red" << "txtDefColor" << "";
        QTest::newRow("default transparency") << "DefTrans" << "0.3" << "cboTrans0" << "0.3";
        QTest::newRow("no default transparency") << "DefTrans" << "" << "cboTrans0" << "";
        // Equal in value to the entry 0.5 but not in text, so it gets its own entry. Choosing 0.5
        // for it would change the skin on OK.
        QTest::newRow("default transparency .5")
            << "DefTrans" << ".5" << "cboTrans0" << ".5 (from the file)";
        QTest::newRow("alignment") << "DefAlign" << "1" << "cboAlign" << "Right";
        QTest::newRow("no alignment") << "DefAlign" << "" << "cboAlign" << "";
        QTest::newRow("alignment 2") << "DefAlign" << "2" << "cboAlign" << "2 (from the file)";
        QTest::newRow("bar colour 1") << "BarColor1" << "FF0000" << "txtBar1" << "FF0000";
        QTest::newRow("no bar colour 1") << "BarColor1" << "" << "txtBar1" << "";
        // The colour boxes hold six characters, so FF00FF00 is shown as FF00FF, while the setting
        // keeps its eight digits.
        QTest::newRow("bar colour 1 of eight digits")
            << "BarColor1" << "FF00FF00" << "txtBar1" << "FF00FF";
        QTest::newRow("no bar colour 2") << "BarColor2" << "" << "txtBar2" << "";
        QTest::newRow("bar transparency") << "BarTrans" << "0.6" << "cboTrans1" << "0.6";
        QTest::newRow("no bar transparency") << "BarTrans" << "" << "cboTrans1" << "";
        QTest::newRow("bar transparency .5")
            << "BarTrans" << ".5" << "cboTrans1" << ".5 (from the file)";
        // Lower case must stay: writing the digits back in capitals would count as a change.
        QTest::newRow("menu colour 1") << "MenuColor1" << "00ff00" << "txtMenu1" << "00ff00";
        QTest::newRow("no menu colour 2") << "MenuColor2" << "" << "txtMenu2" << "";
    }
    void okWithoutChangesKeepsTheSkin()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QTemporaryDir work;
        MainWindowFixture f;
        // The dialog holds other values from an earlier OK.
        QVERIFY(NewProject(f, work, "Old", [](frmProp* dialog) {
            Child<QLineEdit>(dialog, "txtAuthor")->setText("Someone");
            Child<QComboBox>(dialog, "cboLogo")->setCurrentIndex(1);
            Child<QComboBox>(dialog, "cboAlign")->setCurrentIndex(1);
            TransList(dialog, 0)->setCurrentIndex(0);
            TransList(dialog, 1)->setCurrentIndex(4);
            for (const char* box : {"txtBar1", "txtBar2", "txtMenu1", "txtMenu2"})
                Child<QLineEdit>(dialog, box)->setText("ABCDEF");
        }));
        // A skin with every field set, but for the one of this row.
        ProjectSettings skin = SettingsIn(work);
        // Each of these differs from what the earlier OK left in the dialog, ABCDEF for the
        // colours, so a stale field would be seen in the comparison.
        skin.Author = "Pennon";
        skin.BarColor1 = "00FF00";
        skin.BarColor2 = "0000FF";
        skin.BarTrans = "0.2";
        skin.MenuColor1 = "FF00FF";
        skin.MenuColor2 = "FFFFFF";
        // Comes after the others are filled in, so that the row's value, possibly an empty one,
        // replaces what was set above.
        Store(skin, setting, value);
        f.editSettings([&skin](ProjectSettings& s) { s = skin; });
        // Taken after the edit, like the count of undo steps below, so that the comparisons
        // measure just what the OK does.
        const std::string text = BuildSkinIni(f.document);
        const int steps = f.window->editor().history().count();
        f.platform.messages.clear();

        QString shownText;
        QVERIFY(PropertiesOk(f, [&](frmProp* dialog) { shownText = Shown(dialog, field); }));
        // Null means not checked, which is not the same as empty: a row with "" still demands that
        // the field is blank.
        if (!shown.isNull())
            QCOMPARE(shownText, shown);
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(Stored(f.document.settings()), Stored(skin));
        QCOMPARE(BuildSkinIni(f.document), text);
        // An OK that changes nothing must not leave an undo step, or the user would undo without
        // seeing an effect.
        QCOMPARE(f.window->editor().history().count(), steps);
    }

    void entryPickedReplacesTheValueFromTheFile()
    {
        QTemporaryDir work;
        MainWindowFixture f;
        ProjectSettings skin = SettingsIn(work);
        // Neither 7 nor ".5" is among the fixed entries, so both lists open with an added one.
        skin.LogoType = 7;
        skin.BarTrans = ".5";
        f.openProject(skin);
        QVERIFY(PropertiesOk(f, [](frmProp* dialog) {
            Child<QComboBox>(dialog, "cboLogo")->setCurrentIndex(1);
            TransList(dialog, 1)->setCurrentIndex(4);
        }));
        // Entry 1 of the logo list is Top Left. Entry 4 of the transparencies is 0.6, counting
        // 1.0, 0.9, 0.8, 0.7, 0.6 from zero.
        QCOMPARE(f.document.settings().LogoType, std::int16_t(1));
        QCOMPARE(f.document.settings().BarTrans, std::string("0.6"));
        // The entries of the file's values are gone with them.
        QStringList shown;
        int entries = 0;
        QVERIFY(PropertiesOk(f, [&](frmProp* dialog) {
            shown << Shown(dialog, "cboLogo") << Shown(dialog, "cboTrans1");
            entries = Child<QComboBox>(dialog, "cboLogo")->count() + TransList(dialog, 1)->count();
        }));
        QCOMPARE(shown, QStringList({"Top Left", "0.6"}));
        // Five logo places and eleven transparencies, 1.0 down to 0.0. One more would mean that an
        // added entry was left behind.
        QCOMPARE(entries, 5 + 11);
    }

    // --- Close box ----------------------------------------------------------

    void closeBoxStoresNothingAndReopenShowsStored()
    {
        QTemporaryDir work;
        QTemporaryDir pictures;
        MainWindowFixture f;
        const QString backPath = WriteJpeg(pictures.filePath("back.jpg"));
        f.platform.fileAnswers.enqueue({backPath, "back.jpg"});
        f.platform.colourAnswers.enqueue(0x0000FF);
        QVERIFY(NewProject(f, work, "Neon", [](frmProp* dialog) {
            Child<QLineEdit>(dialog, "txtAuthor")->setText("Pennon");
            Child<QPushButton>(dialog, "cmdOpenBack")->click();
            Child<QComboBox>(dialog, "cboLogo")->setCurrentIndex(2);
            Child<QComboBox>(dialog, "cboAlign")->setCurrentIndex(1);
            TransList(dialog, 1)->setCurrentIndex(3);
            QTest::mouseClick(Child(dialog, "txtBar1"), Qt::LeftButton);
        }));
        // The state the close box must preserve. The four checks below make sure that values other
        // than the defaults were stored, as the comparison would prove little without them.
        const auto stored = Stored(f.document.settings());
        QCOMPARE(stored["BarColor1"], QStringLiteral("FF0000"));
        QCOMPARE(stored["BarTrans"], QStringLiteral("0.7"));
        QCOMPARE(stored["LogoType"], QStringLiteral("2"));
        QCOMPARE(stored["DefAlign"], QStringLiteral("1"));
        f.platform.messages.clear();

        // The answers for the colour and folder choosers opened in the dialog that is then closed;
        // choices made there must be lost too.
        f.platform.colourAnswers.enqueue(0x00FF00);
        f.platform.folderAnswers.enqueue(Native(pictures));
        QVERIFY(OnDialog(f, "mnuToolsProp", [](frmProp* dialog) {
            Child<QLineEdit>(dialog, "txtSkinName")->setText("Other");
            Child<QLineEdit>(dialog, "txtAuthor")->clear();
            // A path that OK would refuse. No message may appear for it, as closing does not check
            // the pictures.
            Child<QLineEdit>(dialog, "txtBack")->setText("/nowhere/none.jpg");
            Child<QPushButton>(dialog, "cmdBFF")->click();
            Child<QComboBox>(dialog, "cboLogo")->setCurrentIndex(4);
            TransList(dialog, 0)->setCurrentIndex(0);
            QTest::mouseClick(Child(dialog, "txtDefColor"), Qt::LeftButton);
            // Closes through the window and not through OK. OnDialog then finds the dialog hidden
            // and does nothing more.
            dialog->close();
        }));
        QCOMPARE(Stored(f.document.settings()), stored);
        QVERIFY(f.platform.messages.isEmpty());
        // The closed dialog is gone, edits included, so the next one has to fill its fields from
        // the settings.
        QVERIFY(!f.window->propertiesWindow());
        QVERIFY(ProjectOpen(f, true));

        QStringList shown;
        QColor defaultBackground;
        // The fields are read before PropertiesOk clicks OK, so these are the values the dialog
        // opened with.
        QVERIFY(PropertiesOk(f, [&](frmProp* dialog) {
            for (const char* name : {"txtSkinName", "txtAuthor", "txtWork", "txtBack", "txtLaunch",
                                     "txtDefColor", "txtBar1", "txtBar2", "txtMenu1", "txtMenu2"})
                shown << Child<QLineEdit>(dialog, name)->text();
            shown << Child<QComboBox>(dialog, "cboLogo")->currentText()
                  << TransList(dialog, 0)->currentText()
                  << Child<QComboBox>(dialog, "cboAlign")->currentText()
                  << TransList(dialog, 1)->currentText();
            defaultBackground = Background(Child(dialog, "txtDefColor"));
        }));
        // In the order they were collected: ten boxes, then logo, item transparency, alignment and
        // bar transparency. The colour picked as 0x0000FF reads FF0000 here.
        QCOMPARE(shown, QStringList({"Neon", "Pennon", Native(work), backPath, "", "FFFFFF",
                                     "FF0000", "", "", "", "Top Right", "0.5", "Right", "0.7"}));
        QCOMPARE(defaultBackground, QColor(Qt::white));
        // The OK on the reopened dialog wrote back what was already there.
        QCOMPARE(Stored(f.document.settings()), stored);
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    // The name typed before closing must not start a project: the window stays as it was and the
    // settings are still the defaults.
    void closeBoxOnNewProjectLeavesNoProject()
    {
        MainWindowFixture f;
        QVERIFY(OnDialog(f, "mnuFileNew", [](frmProp* dialog) {
            Child<QLineEdit>(dialog, "txtSkinName")->setText("Neon");
            dialog->close();
        }));
        QVERIFY(!f.window->propertiesWindow());
        QVERIFY(NoProjectOpen(f));
        QCOMPARE(Stored(f.document.settings()), Stored(ProjectSettings()));
        QVERIFY(f.platform.messages.isEmpty());
    }

    // --- Pictures, colours, folder ------------------------------------------

    void typedPicturePathNamesItsFile_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileSetting");
        QTest::addColumn<QString>("titleSetting");
        // The box, its button and the two settings belong together; the test itself is the same
        // for both pictures.
        QTest::newRow("background") << "txtBack"
                                    << "cmdOpenBack"
                                    << "BackFile"
                                    << "BackTitle";
        QTest::newRow("launch") << "txtLaunch"
                                << "cmdOpenLaunch"
                                << "LaunchFile"
                                << "LaunchTitle";
    }
    void typedPicturePathNamesItsFile()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, fileSetting);
        QFETCH(QString, titleSetting);
        QTemporaryDir work;
        QTemporaryDir pictures;
        MainWindowFixture f;
        const QString picked = WriteJpeg(pictures.filePath("picked.jpg"));
        // The comparison of the saved file's bytes can tell this picture from the others only if
        // its content differs, so keep this size and colour unlike WriteJpeg's defaults.
        const QString typed = WriteJpeg(pictures.filePath("typed.jpg"), QSize(80, 60), Qt::red);
        const QString other = WriteJpeg(pictures.filePath("other.jpg"));
        f.platform.fileAnswers.enqueue({picked, "picked.jpg"});
        QString afterPick;
        QVERIFY(NewProject(f, work, "Neon", [&](frmProp* dialog) {
            // Both pages get a picture; the one under test is picked, then typed over.
            Child<QLineEdit>(dialog, "txtBack")->setText(other);
            Child<QLineEdit>(dialog, "txtLaunch")->setText(other);
            Child<QPushButton>(dialog, qPrintable(button))->click();
            afterPick = Child<QLineEdit>(dialog, qPrintable(box))->text();
            Child<QLineEdit>(dialog, qPrintable(box))->setText(typed);
        }));
        // Proves that the choice did reach the box, so that the path typed next really replaces a
        // chosen one.
        QCOMPARE(afterPick, picked);
        const auto stored = Stored(f.document.settings());
        QCOMPARE(stored[fileSetting], typed);
        // The typed path names its own file, as a choice would: the picture
        // copied and the file named in skin.ini are the typed one.
        QCOMPARE(stored[titleSetting], QStringLiteral("typed.jpg"));
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
        QVERIFY(f.window->canvas().launchPicture()->hasPicture());
        QVERIFY(f.platform.unexpected.isEmpty());
        // Saving copies the picture into a folder named after the skin, inside the working folder,
        // which is where the next checks look.
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageHeads().last(), Messages::ProjectSaved);
        QCOMPARE(ReadFile(QDir(work.path()).filePath("Neon/typed.jpg")), ReadFile(typed));
        // The backslash before the name and the quote after it make sure that typed.jpg is the
        // whole last part of a quoted path.
        QVERIFY(ReadFile(QDir(work.path()).filePath("Neon/skin.ini")).contains("\\typed.jpg\""));
    }

    void choosersStartAtWhatTheyChange()
    {
        QTemporaryDir work;
        MainWindowFixture f;
        QDir(work.path()).mkpath("pictures");
        const QString back = WriteJpeg(QDir(work.path()).filePath("pictures/b.jpg"));
        f.platform.fileAnswers.enqueue({back, "b.jpg"});
        f.platform.fileAnswers.enqueue({back, "b.jpg"});
        // The first colour is chosen and the other two choosers are cancelled, so the second click
        // on txtDefColor starts from red and the box keeps it.
        f.platform.colourAnswers.enqueue(0x0000FF);
        f.platform.colourAnswers.enqueue(std::nullopt);
        f.platform.colourAnswers.enqueue(std::nullopt);
        QVERIFY(NewProject(f, work, "Neon", [&f](frmProp* dialog) {
            Child<QPushButton>(dialog, "cmdOpenBack")->click(); // nothing chosen yet
            Child<QPushButton>(dialog, "cmdOpenBack")->click(); // beside the picture
            QTest::mouseClick(Child(dialog, "txtDefColor"), Qt::LeftButton);
            QTest::mouseClick(Child(dialog, "txtDefColor"), Qt::LeftButton);
            Child<QLineEdit>(dialog, "txtBar1")->setText("00FF80"); // as filled from a setting
            QTest::mouseClick(Child(dialog, "txtBar1"), Qt::LeftButton);
            // Queued here and not before NewProject, whose own click on cmdBFF would otherwise
            // take this cancellation and leave the project without a folder.
            f.platform.folderAnswers.enqueue(std::nullopt);
            Child<QPushButton>(dialog, "cmdBFF")->click(); // in the working folder chosen
        }));
        const QString folder = Native(work);
        // The calls in order: the folder chooser with nothing chosen yet, the picture chooser at
        // the working folder, the picture chooser beside the chosen picture, and the folder
        // chooser at the working folder.
        QCOMPARE(f.platform.startFolders,
                 QStringList({QString(), folder, QFileInfo(back).absolutePath(), folder}));
        // The chooser gets white for a new project, then the red just chosen. The text 00FF80 is
        // red 00, green FF and blue 80, which becomes 0x80FF00 with red in the lowest byte.
        QCOMPARE(f.platform.initialColours, QList<std::int32_t>({kWhite, 0x0000FF, 0x80FF00}));
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void colourBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("picks"); // -1: the chooser is cancelled
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background"); // invalid: the box's own background
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("stored");
        // The same choice is shown as hex digits but stored as the plain number for DefColor; the
        // bar and menu rows store the digits they show.
        QTest::newRow("default red")
            << "txtDefColor" << QList<int>{255} << "FF0000" << QColor(255, 0, 0) << "DefColor"
            << "255";
        QTest::newRow("default cancelled stays white")
            << "txtDefColor" << QList<int>{-1} << "FFFFFF" << QColor(Qt::white) << "DefColor"
            << "16777215";
        // 0x123456 is red 56, green 34 and blue 12, so the box shows 563412 and the setting holds
        // 1193046, the decimal form of 0x123456. The cancelled chooser changes neither.
        QTest::newRow("default mixed, then cancelled")
            << "txtDefColor" << QList<int>{0x123456, -1} << "563412" << QColor(0x56, 0x34, 0x12)
            << "DefColor"
            << "1193046";
        // Zero is a real colour and must not be taken for an empty setting.
        QTest::newRow("default black")
            << "txtDefColor" << QList<int>{0} << "000000" << QColor(Qt::black) << "DefColor"
            << "0";
        QTest::newRow("bar 1 blue")
            << "txtBar1" << QList<int>{0xFF0000} << "0000FF" << QColor(0, 0, 255) << "BarColor1"
            << "0000FF";
        // Cancelling in an empty box must not turn it black or white: the text stays empty and the
        // background stays the ordinary one.
        QTest::newRow("bar 1 cancelled stays empty")
            << "txtBar1" << QList<int>{-1} << "" << QColor() << "BarColor1"
            << "";
        QTest::newRow("bar 2 green, then cancelled")
            << "txtBar2" << QList<int>{0x00FF00, -1} << "00FF00" << QColor(0, 255, 0) << "BarColor2"
            << "00FF00";
        QTest::newRow("menu 1 black")
            << "txtMenu1" << QList<int>{0} << "000000" << QColor(Qt::black) << "MenuColor1"
            << "000000";
        // The second choice replaces the first: 0x804020 is red 20, green 40 and blue 80.
        QTest::newRow("menu 2 picked twice") << "txtMenu2" << QList<int>{0x0000FF, 0x804020}
                                             << "204080" << QColor(0x20, 0x40, 0x80) << "MenuColor2"
                                             << "204080";
    }
    void colourBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QList<int>, picks);
        QFETCH(QString, text);
        QFETCH(QColor, background);
        QFETCH(QString, setting);
        QFETCH(QString, stored);
        QTemporaryDir work;
        MainWindowFixture f;
        // A negative pick becomes an empty optional, which the chooser gives back as cancelled.
        for (int pick : picks)
            f.platform.colourAnswers.enqueue(pick < 0 ? std::nullopt : std::optional<int>(pick));
        QString shown;
        QColor shownBackground;
        QColor ownBackground;
        QVERIFY(NewProject(f, work, "Neon", [&](frmProp* dialog) {
            QWidget* colourBox = Child(dialog, qPrintable(box));
            // One click for each queued answer, so the empty queue checked at the end shows that
            // each click opened the chooser once.
            for (int i = 0; i < picks.size(); ++i)
                QTest::mouseClick(colourBox, Qt::LeftButton);
            shown = Child<QLineEdit>(dialog, qPrintable(box))->text();
            shownBackground = Background(colourBox);
            ownBackground = Background(Child(dialog, "txtSkinName"));
        }));
        QCOMPARE(shown, text);
        // An invalid colour in the row stands for no colour at all, so the box must look like
        // txtSkinName in the same dialog.
        QCOMPARE(shownBackground, background.isValid() ? background : ownBackground);
        QCOMPARE(Stored(f.document.settings())[setting], stored);
        QVERIFY(f.platform.colourAnswers.isEmpty());
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void folderChooser_data()
    {
        // In the second row the button is pressed again and the chooser cancelled, which must
        // leave the first choice in place.
        QTest::addColumn<bool>("thenCancelled");
        QTest::newRow("chosen") << false;
        QTest::newRow("chosen, then cancelled") << true;
    }
    void folderChooser()
    {
        QFETCH(bool, thenCancelled);
        QTemporaryDir chosen;
        MainWindowFixture f;
        f.platform.folderAnswers.enqueue(Native(chosen));
        if (thenCancelled)
            f.platform.folderAnswers.enqueue(std::nullopt);
        QString shown;
        QVERIFY(OnDialog(f, "mnuFileNew", [&](frmProp* dialog) {
            Child<QPushButton>(dialog, "cmdBFF")->click();
            if (thenCancelled)
                QTest::mouseClick(Child(dialog, "cmdBFF"), Qt::LeftButton);
            // Read before closing, since the dialog is gone once the close box was used.
            shown = Child<QLineEdit>(dialog, "txtWork")->text();
            dialog->close();
        }));
        QCOMPARE(shown, Native(chosen));
        QVERIFY(QFileInfo(chosen.filePath("New Folder")).isDir());
        const QList<std::pair<QString, QString>> made{{Native(chosen), "New Folder"}};
        // One entry in both rows: a choice makes "New Folder" inside the chosen folder, and a
        // cancelled chooser makes none.
        QCOMPARE(f.platform.subfolders, made);
        QVERIFY(f.platform.folderAnswers.isEmpty());
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    // --- Layout -------------------------------------------------------------

    void titleSizeAndDefaultButton()
    {
        MainWindowFixture f;
        // Built without being shown, which is enough to read its controls and needs neither a
        // project nor the poll of OnDialog.
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tavel Project Properties"));
        // Equal smallest and largest sizes mean that the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), QSize(489, 269));
        QCOMPARE(dialog.maximumSize(), QSize(489, 269));
        QVERIFY(Child<QPushButton>(&dialog, "cmdOK")->isDefault());
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        // Positions count from the parent named in the row, so a control moved to another frame
        // changes both columns.
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption"); // null: not a captioned control
        QTest::newRow("txtSkinName") << "txtSkinName"
                                     << "frmProp" << QRect(88, 16, 145, 19) << QString();
        QTest::newRow("txtWork") << "txtWork"
                                 << "frmProp" << QRect(256, 40, 185, 19) << QString();
        QTest::newRow("cmdBFF") << "cmdBFF"
                                << "frmProp" << QRect(448, 40, 25, 17) << "...";
        QTest::newRow("fraMenu") << "fraMenu"
                                 << "frmProp" << QRect(16, 176, 457, 81) << "Menu Attributes";
        // The ampersand marks the access key and is part of the text that the button returns.
        QTest::newRow("cmdOK") << "cmdOK"
                               << "fraMenu" << QRect(320, 48, 121, 25) << "&OK";
        QTest::newRow("txtDefColor") << "txtDefColor"
                                     << "fraAttrib" << QRect(128, 24, 65, 19) << QString();
        QTest::newRow("txtBack") << "txtBack"
                                 << "fraMain" << QRect(80, 24, 97, 19) << QString();
        QTest::newRow("lblSkinName") << "lblSkinName"
                                     << "frmProp" << QRect(16, 16, 65, 17) << "Skin Name:";
        QTest::newRow("Label4") << "Label4"
                                << "fraAttrib" << QRect(16, 24, 113, 17)
                                << "Default Font Color:   #";
        QTest::newRow("lblBar1") << "lblBar1"
                                 << "fraMenu" << QRect(24, 24, 89, 17) << "Bar Color 1:    #";
        QTest::newRow("lblBar2") << "lblBar2"
                                 << "fraMenu" << QRect(24, 48, 89, 17) << "Bar Color 2:    #";
        QTest::newRow("Label1") << "Label1"
                                << "fraMenu" << QRect(168, 24, 89, 17) << "Menu Color 1:   #";
        QTest::newRow("Label2") << "Label2"
                                << "fraMenu" << QRect(168, 48, 89, 17) << "Menu Color 2:   #";
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        MainWindowFixture f;
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        QWidget* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
        // Rows for boxes have a null caption and end here, with parent and position checked.
        if (caption.isNull())
            return;
        // A label and a button have a text, a frame has a title. A caption given for another kind
        // of control is a mistake in the row and fails.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), caption);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            QCOMPARE(frame->title(), caption);
        else
            QFAIL("control without a caption");
    }

    void boxesAndLists()
    {
        MainWindowFixture f;
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        for (const char* name : {"txtDefColor", "txtBar1", "txtBar2", "txtMenu1", "txtMenu2"}) {
            auto* box = Child<QLineEdit>(&dialog, name);
            // The type is checked apart from the name, because the search above asks for a line
            // edit and would accept a plain one as well.
            QVERIFY2(qobject_cast<ColorBox*>(box), name);
            QVERIFY2(box->isReadOnly(), name);
            // Six characters are the two digits each of red, green and blue.
            QCOMPARE(box->maxLength(), 6);
        }
        // The working folder can be changed through the chooser alone, while the picture boxes
        // below also take typed paths.
        QVERIFY(Child<QLineEdit>(&dialog, "txtWork")->isReadOnly());
        for (const char* name : {"txtSkinName", "txtAuthor", "txtBack", "txtLaunch"})
            QVERIFY2(!Child<QLineEdit>(&dialog, name)->isReadOnly(), name);

        const auto entries = [](QComboBox* list) {
            QStringList texts;
            // A missing list gives no entries, so the comparison fails with a readable message
            // instead of a crash.
            for (int i = 0; list && i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        };
        // The order matters beyond this test, as others pick entries by number: entry 3 is 0.7 and
        // entry 4 is 0.6.
        const QStringList transparencies = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5",
                                            "0.4", "0.3", "0.2", "0.1", "0.0"};
        QCOMPARE(dialog.findChildren<QComboBox*>("cboTrans").size(), 2);
        QCOMPARE(entries(TransList(&dialog, 0)), transparencies);
        QCOMPARE(entries(TransList(&dialog, 1)), transparencies);
        QCOMPARE(TransList(&dialog, 0)->parentWidget()->objectName(), QStringLiteral("fraAttrib"));
        QCOMPARE(TransList(&dialog, 1)->parentWidget()->objectName(), QStringLiteral("fraMenu"));
        QCOMPARE(entries(Child<QComboBox>(&dialog, "cboAlign")), QStringList({"Left", "Right"}));
        QCOMPARE(entries(Child<QComboBox>(&dialog, "cboLogo")),
                 QStringList({"Centered", "Top Left", "Top Right", "Bottom Left", "Bottom Right"}));
    }

    void focusChain()
    {
        MainWindowFixture f;
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        // Adds the index to the name, so that the two lists called cboTrans appear in the chain as
        // cboTrans0 and cboTrans1.
        const auto nameOf = [](QWidget* widget) {
            const QVariant index = widget->property("Index");
            return widget->objectName() + (index.isValid() ? index.toString() : QString());
        };
        QWidget* start = Child(&dialog, "txtSkinName");
        QStringList chain{nameOf(start)};
        QWidget* next = start->nextInFocusChain();
        // The focus chain is a ring, so the walk ends on returning to the start. The limit of 200
        // steps ends it if the start never comes round again.
        for (int steps = 0; next != start && steps < 200; ++steps, next = next->nextInFocusChain())
            if (next->focusPolicy() & Qt::TabFocus)
                chain << nameOf(next);
        // The order of the Tab key, with labels and frames left out by the focus policy. The
        // folder button comes last, after OK, and not beside its box.
        QCOMPARE(chain, QStringList({"txtSkinName", "txtAuthor", "txtWork", "txtBack",
                                     "cmdOpenBack", "txtLaunch", "cmdOpenLaunch", "cboLogo",
                                     "txtDefColor", "cboTrans0", "cboAlign", "txtBar1", "txtBar2",
                                     "txtMenu1", "txtMenu2", "cboTrans1", "cmdOK", "cmdBFF"}));
    }
};

// Supplies main with an application object for the widgets. The moc file included after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestFrmProp)
#include "test_frmprop.moc"
