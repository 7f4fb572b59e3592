#pragma once

#include <QDialog>

#include <string>

class ReadOnlyTextView;

// Shows the skin text just built; the box shows line breaks, iniText() keeps
// the exact text.
class frmINI final : public QDialog {
    Q_OBJECT
public:
    explicit frmINI(QWidget* owner);

    void setIniText(const std::string& text);
    const std::string& iniText() const { return m_text; }

private:
    ReadOnlyTextView* txtINI;
    std::string m_text;
};
