// Paints the main windows with a sample skin into PNG files, for the README.
// Usage: tavel_screenshots <folder>
#include "document/skindocument.h"
#include "qtforms/qtforms.h"
#include "skinini/skinini.h"
#include "windows/documentcheck.h"
#include "windows/frmabout.h"
#include "windows/frmcheck.h"
#include "windows/frmini.h"
#include "windows/frmmain.h"
#include "windows/frmpreview.h"
#include "windows/frmprop.h"
#include "windows/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// A background in the dashboard's manner, painted so no outside picture is needed.
QString WriteBackground(const QDir& folder)
{
    // The image starts uninitialised, so the sky fill has to cover its whole rectangle before
    // anything is blended over it.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(10, 20, 60));
    sky.setColorAt(1, QColor(0, 90, 70));
    painter.fillRect(image.rect(), sky);
    // The glow reaches zero alpha at its radius of 260 and keeps that last colour beyond it, so
    // the sky stays as painted there. The corner (0, 0), for one, is 600 pixels from the centre.
    QRadialGradient glow(480, 360, 260);
    glow.setColorAt(0, QColor(120, 255, 160, 160));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), glow);
    painter.end();
    const QString path = folder.filePath("back.jpg");
    image.save(path, "JPG", 90);
    return path;
}

// Left and top are in twips, 12.75 to a skin pixel: 1275, 255 is skin pixel 100, 20. The item
// pointer is const and must not be null; the change goes through the document by its Id.
void Place(SkinDocument& document, const SkinItem* item, float left, float top, std::int32_t colour)
{
    document.editItem(item->Id, [&](SkinItem& it) {
        it.Left = left;
        it.Top = top;
        it.ForeColor = colour;
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? argv[1] : ".");
    // Makes missing parent folders too, and has to come before the first picture is written,
    // because saving an image creates no folder.
    QDir().mkpath(out.path());

    // The window is handed both the document and the platform, so they are declared before it and
    // destroyed after it.
    SkinDocument document;
    QtPlatform platform;
    frmMain window(document, platform);
    ProjectSettings s;
    s.SkinName = "Neon";
    // Shown only: nothing is saved.
    s.WorkDir = QDir::toNativeSeparators(QDir::home().filePath("Skins")).toStdString();
    // The background is written to disk here, which is why this precedes the load in ApplyProject
    // below.
    s.BackFile = QDir::toNativeSeparators(WriteBackground(out)).toStdString();
    s.BackTitle = "back.jpg";
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    // A picture that cannot be loaded becomes a null QImage, and the run goes on.
    window.ApplyProject({s, window.loadCanvasPicture(FromUtf8(s.BackFile)).value_or(QImage()), {}});

    // Red is the low byte of these colours, so 0x00FFFF is yellow. The four corner texts land on
    // skin pixels 100 or 500 across and 20 or 440 down.
    Place(document, document.addItem(*FindKind("Time")), 1275, 255, kWhite);
    Place(document, document.addItem(*FindKind("CD")), 6375, 5610, 0x00FFFF);
    Place(document, document.addItem(*FindKind("IP")), 1275, 5610, 0x80FF80);
    Place(document, document.addItem(*FindKind("Version")), 6375, 255, 0xFFC080);
    Place(document, document.addItem(kSpaceKind, "<SpaceC>"), 3825, 1530, 0x00FF00);
    window.findChild<QAction*>("mnuViewTV")->trigger();
    window.show();
    window.grab().save(out.filePath("main-window.png"));

    // Every text selected, at 200 %, the canvas scrolled to its top-left corner.
    window.findChild<QAction*>("mnuEditSelectAll")->trigger();
    window.findChild<QAction*>("mnuViewZoom200")->trigger();
    // Lets layout and scrolling events still queued by the zoom take effect before the window is
    // grabbed.
    QApplication::processEvents();
    window.grab().save(out.filePath("selection-200.png"));
    window.findChild<QAction*>("mnuViewZoom85")->trigger();
    document.setSelection({});

    // The callback holds the window by reference, so the window must outlive this form.
    frmProp properties(&window, platform,
                       [&window](const QString& path) { return window.loadCanvasPicture(path); });
    properties.fillFromSettings(document.settings());
    properties.show();
    properties.grab().save(out.filePath("project-properties.png"));
    properties.hide();

    frmINI ini(&window);
    ini.setIniText(BuildSkinIni(document));
    ini.show();
    ini.grab().save(out.filePath("preview-ini.png"));
    ini.hide();

    frmAbout about(&window);
    about.show();
    about.grab().save(out.filePath("about.png"));
    about.hide();

    // The preview is fed the generated INI text read back, not the document itself.
    frmPreview preview(&window, ReadAsConsole(BuildSkinIni(document)),
                       *platform.LoadPicture(FromUtf8(s.BackFile), QSize(640, 480)), {});
    preview.show();
    preview.grab().save(out.filePath("skin-preview.png"));
    preview.hide();

    frmCheck check(&window);
    check.showFindings(CheckDocument(document).findings);
    check.show();
    check.grab().save(out.filePath("check-skin.png"));
    return 0;
}
