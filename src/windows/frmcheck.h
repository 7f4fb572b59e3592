#pragma once

#include "skinini/skincheck.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeView;
class FindingsModel;

// Lists the skin check's findings, one row each with its line and what it
// concerns, or says that the skin is clean. The rows can be copied as text.
class frmCheck final : public QDialog {
    Q_OBJECT
public:
    explicit frmCheck(QWidget* owner);

    void showFindings(const std::vector<SkinFinding>& findings);
    // Polishes and lays out the dialog and makes its window, as showing it would.
    void prepareWindow();

    // Every row as text, its columns between tabs, CR LF between rows.
    QString rowsText() const;

signals:
    // A row was selected whose finding concerns this line of the skin text.
    void findingActivated(int line);

private:
    // Its findings are the rows, or the clean skin's one row when there are none.
    void fitLineColumn(const std::vector<SkinFinding>& findings);
    void showCurrent();
    void tellSelected();
    void copyRows();

    QLabel* lblFindings;
    QTreeView* lstFindings;
    FindingsModel* m_rows;
    QLabel* lblFinding;
    QPushButton* cmdCopy;
    QPushButton* cmdClose;
};
