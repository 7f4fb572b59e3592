#pragma once

#include <QDialog>

#include <string_view>

class ReadOnlyTextView;

// Shows the skin text just built, its line ends as line breaks.
class frmINI final : public QDialog {
    Q_OBJECT
public:
    explicit frmINI(QWidget* owner);

    void setIniText(std::string_view text);

private:
    ReadOnlyTextView* txtINI;
};
