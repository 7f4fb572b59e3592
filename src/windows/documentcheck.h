#pragma once

#include "document/skindocument.h"
#include "skinini/skincheck.h"
#include "skinini/skinini.h"

#include <QFuture>

#include <vector>

// The skin check of a document: the text Tavel writes for it, read as the
// console reads it, with the pictures the settings name and the texts measured
// in the face the skin preview draws them in.
struct DocumentCheck {
    std::vector<SkinFinding> findings;
    std::vector<ItemLine> itemLines; // in the order of their lines

    // The item whose Text line is the line; none for any other line.
    ItemId itemOnLine(int line) const;
};

DocumentCheck CheckDocument(const SkinDocument& document);
// The check a future gives, once made, where it lies: QFuture::result() copies every finding.
const DocumentCheck& MadeCheck(const QFuture<DocumentCheck>& future);
// The same check of the document as it is now, done on another thread while this one
// goes on: the document may change meanwhile.
QFuture<DocumentCheck> CheckDocumentMeanwhile(const SkinDocument& document);
// The check of the document that SkinDocument::replace makes of settings and
// items, done on another thread once they are copied: what the text and its item
// lines name are the ids such a document gives the items.
QFuture<DocumentCheck> CheckReplacedMeanwhile(const ProjectSettings& settings,
                                              const std::vector<SkinItem>& items);
