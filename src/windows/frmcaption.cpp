/*
 * Edits one caption in a modal dialog, as UTF-8 outside and as Qt's text in the box. Typing and
 * inserting a token both change the same text box, whose textChanged signal renews the note and
 * the sample, so neither path updates them itself. OK checks the text once more and closes the
 * dialog unless the check refuses it; run then reads the caption from the dialog, which still
 * stands.
 */
#include "frmcaption.h"

#include "artwork.h"
#include "controls.h"
#include "document/captions.h"
#include "platform.h"
#include "qtforms/qtforms.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// The platform is kept by reference for OK's message, so it must outlive the dialog.
frmCaption::frmCaption(QWidget* owner, Platform& platform, const std::string& initialCaption)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmCaption"));
    setWindowTitle(QStringLiteral("Caption"));
    setWindowIcon(ProgramIcon());
    setFont(DialogFont());

    lblCaption = MakeLabel(this, "lblCaption", QStringLiteral("&Caption:"));
    txtCaption = Named(new QLineEdit(this), "txtCaption");
    lblCaptionNote = MakeLabel(this, "lblCaptionNote", QString());
    lblCaptionNote->setWordWrap(true);
    // Room for a note of two lines, so that the dialog does not jump as one comes and goes.
    lblCaptionNote->setMinimumHeight(2 * lblCaptionNote->fontMetrics().lineSpacing());
    lblCaptionNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTokens = MakeLabel(this, "lblTokens", QStringLiteral("&Tokens:"));
    lstTokens = Named(new QTreeWidget(this), "lstTokens");
    lstTokens->setRootIsDecorated(false);
    lstTokens->setItemsExpandable(false);
    lstTokens->setUniformRowHeights(true);
    lstTokens->setAllColumnsShowFocus(true);
    lstTokens->setHeaderLabels({QStringLiteral("Token"), QStringLiteral("The console shows"),
                                QStringLiteral("What it is")});
    // The first column is also the data: insertToken puts its text into the caption as it stands,
    // so it must stay the token's exact text.
    for (const CaptionToken& token : kCaptionTokens)
        lstTokens->addTopLevelItem(new QTreeWidgetItem(
            {FromUtf8(TokenText(token)), OneLine(token.sample), FromUtf8(token.description)}));
    lstTokens->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstTokens->header()->setStretchLastSection(true);
    // With a row current from the start, the Insert button works before the user has picked one.
    lstTokens->setCurrentItem(lstTokens->topLevelItem(0));
    lstTokens->installEventFilter(this);
    cmdInsertToken =
        Named(new QPushButton(QStringLiteral("&Insert Token"), this), "cmdInsertToken");
    // A push button in a dialog otherwise becomes the default while it has the focus, and Enter
    // would press it instead of OK.
    cmdInsertToken->setAutoDefault(false);
    lblSample = MakeLabel(this, "lblSample", QStringLiteral("The console shows:"));
    lblCaptionSample = MakeLabel(this, "lblCaptionSample", QString());
    lblCaptionSample->setFrameShape(QFrame::StyledPanel);
    lblCaptionSample->setFrameShadow(QFrame::Sunken);
    lblCaptionSample->setMinimumHeight(2 * lblCaptionSample->fontMetrics().lineSpacing());
    lblCaptionSample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCaptionSample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOK = Named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    lblCaption->setBuddy(txtCaption);
    lblTokens->setBuddy(lstTokens);
    txtCaption->setAccessibleName(QStringLiteral("Caption"));
    lstTokens->setAccessibleName(QStringLiteral("Tokens"));
    lblCaptionNote->setAccessibleName(QStringLiteral("Caption note"));
    lblCaptionSample->setAccessibleName(QStringLiteral("What the console shows"));

    auto* tokenRow = new QHBoxLayout;
    tokenRow->addWidget(lstTokens, 1);
    auto* tokenButtons = new QVBoxLayout;
    tokenButtons->addWidget(cmdInsertToken);
    tokenButtons->addStretch();
    tokenRow->addLayout(tokenButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(txtCaption);
    layout->addWidget(lblCaptionNote);
    layout->addWidget(lblTokens);
    layout->addLayout(tokenRow, 1);
    layout->addWidget(lblSample);
    layout->addWidget(lblCaptionSample);
    layout->addLayout(buttons);
    resize(TwipsRect(0, 0, 9300, 6600).size());

    setTabOrder(txtCaption, lstTokens);
    setTabOrder(lstTokens, cmdInsertToken);
    setTabOrder(cmdInsertToken, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(txtCaption, &QLineEdit::textChanged, this, &frmCaption::showWhatConsoleShows);
    // The signal's item and column are dropped: the first click of the two has already made the
    // row current, and insertToken reads that.
    connect(lstTokens, &QTreeWidget::itemDoubleClicked, this, &frmCaption::insertToken);
    connect(cmdInsertToken, &QPushButton::clicked, this, &frmCaption::insertToken);
    connect(cmdOK, &QPushButton::clicked, this, &frmCaption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtCaption->setText(FromUtf8(initialCaption));
    // Setting an empty caption on the empty box changes nothing and sends no textChanged, so the
    // note and sample are filled here for that case.
    showWhatConsoleShows();
    txtCaption->setFocus();
}

std::optional<std::string> frmCaption::run(QWidget* owner, Platform& platform,
                                           const std::string& initialCaption)
{
    frmCaption dialog(owner, platform, initialCaption);
    // Cancel, Escape and the window's close button give nothing, while an accepted empty caption
    // would be an empty string, so callers can tell them apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.caption();
}

std::string frmCaption::caption() const
{
    return ToUtf8(txtCaption->text());
}

bool frmCaption::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a row inserts its token rather than pressing OK.
    if (watched == lstTokens && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertToken();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCaption::insertToken()
{
    const QTreeWidgetItem* row = lstTokens->currentItem();
    if (!row)
        return;
    // Goes in at the cursor, or in place of the selected text, and leaves the cursor after it, so
    // tokens inserted in turn follow one another.
    txtCaption->insert(row->text(0));
    txtCaption->setFocus();
}

void frmCaption::showWhatConsoleShows()
{
    const std::string text = caption();
    const QString note = FromUtf8(CheckCaption(text).message);
    lblCaptionNote->setText(note);
    // A screen reader reads the note with the box it is about.
    txtCaption->setAccessibleDescription(note);
    lblCaptionSample->setText(FromUtf8(ExpandCaption(text)));
}

void frmCaption::cmdOK_Click()
{
    const std::string text = caption();
    const CaptionCheck check = CheckCaption(text);
    // Other verdicts pass: their message has been in view as the note.
    if (check.verdict == CaptionCheck::Verdict::Refused) {
        m_platform.ShowMessage(this, FromUtf8(check.message));
        txtCaption->setFocus();
        // check.at counts UTF-8 bytes, the cursor UTF-16 units, so the text before the spot is
        // decoded and its length taken. In "éa" the a is at byte 2, but one unit comes before it,
        // so the cursor goes to 1. An offset past the text's end would make substr throw.
        txtCaption->setCursorPosition(FromUtf8(std::string_view(text).substr(0, check.at)).size());
        return;
    }
    accept();
}
