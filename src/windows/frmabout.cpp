/*
 * Builds a dialog of fixed size with its widgets at set places, given in twips, and no layout to
 * move them. Two group boxes hold the labels, the picture and the button, and Qt's parent links
 * own and free them all. The constructor does the whole work; afterwards a click on OK closes the
 * dialog through accept.
 */
#include "frmabout.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "version.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The rectangle counts from the parent's corner, not the dialog's: lblDesc at 240 twips in a box
// at 120 lies 360 from the dialog's left edge.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Keeps Qt from guessing at markup in the text and reading it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // Must leave room for both boxes: the second ends 1560 + 2415 = 3975 twips down, which leaves
    // 150 under it.
    setFixedSize(TwipsRect(0, 0, 4230, 4125).size());
    setFont(DialogFont());

    fraAbout1 = new QGroupBox(this);
    fraAbout1->setObjectName(QStringLiteral("fraAbout1"));
    fraAbout1->setGeometry(TwipsRect(120, 120, 3975, 1335));
    fraAbout1->setTitle(QStringLiteral("Tavel v%1.%2.%3")
                            .arg(kVersionMajor)
                            .arg(kVersionMinor)
                            .arg(kVersionPatch));
    lblDesc = MakeLabel(fraAbout1, "lblDesc",
                        QStringLiteral("Use Tavel to make EvoX Skins with ease. If you have any "
                                       "comments, complaints, suggestions, bugs, or anything "
                                       "else, email me at the address below. Shouts out to all "
                                       "of the Xbox developers."),
                        TwipsRect(240, 360, 3495, 855));
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraAbout2 = new QGroupBox(this);
    fraAbout2->setObjectName(QStringLiteral("fraAbout2"));
    fraAbout2->setGeometry(TwipsRect(120, 1560, 3975, 2415));

    Picture1 = new QLabel(fraAbout2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(240, 240, 3495, 1215));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(AboutBanner(devicePixelRatioF()));

    Label1 = MakeLabel(fraAbout2, "Label1", QStringLiteral("By the Tavel team: tavel@example.org"),
                       TwipsRect(240, 1515, 3615, 255));
    Label2 = MakeLabel(fraAbout2, "Label2", QStringLiteral("tavel.example.org"),
                       TwipsRect(960, 1725, 2055, 255));
    QFont siteFont = DialogFont();
    siteFont.setPointSizeF(9.75);
    siteFont.setBold(true);
    Label2->setFont(siteFont);
    // Ends at 960 + 1935 = 2895 twips, short of the OK button, which begins at 3000.
    lblCopy = MakeLabel(fraAbout2, "lblCopy", QStringLiteral("(c) 2026 the Tavel team"),
                        TwipsRect(960, 2010, 1935, 255));

    cmdOK = new QPushButton(QStringLiteral("&OK"), fraAbout2);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(3000, 1800, 735, 375));
    // Enter presses this button; Escape closes the dialog through QDialog's own reject.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
