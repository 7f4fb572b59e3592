#pragma once

#include <QValidator>

// Keeps a one-line box to one line: control characters and line breaks,
// typed or pasted, are taken out, since every value ends up on one line of skin.ini.
class LineTextValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
