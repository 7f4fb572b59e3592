#pragma once

#include <QDialog>

#include <optional>
#include <string>

class Platform;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Asks for a text's caption: words typed and the dashboard's tokens inserted
// from their list, with what the console would show kept in view. OK refuses a
// caption that skin.ini cannot hold and keeps the dialog open.
class frmCaption final : public QDialog {
    Q_OBJECT
public:
    frmCaption(QWidget* owner, Platform& platform, const std::string& initialCaption);

    // Shows the dialog modally, filled with initialCaption (UTF-8): the
    // caption OK accepted, nothing on Cancel.
    static std::optional<std::string> run(QWidget* owner, Platform& platform,
                                          const std::string& initialCaption);

    std::string caption() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertToken();
    void showWhatConsoleShows();
    void cmdOK_Click();

    Platform& m_platform;

    QLabel* lblCaption;
    QLineEdit* txtCaption;
    QLabel* lblCaptionNote;
    QLabel* lblTokens;
    QTreeWidget* lstTokens;
    QPushButton* cmdInsertToken;
    QLabel* lblSample;
    QLabel* lblCaptionSample;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
