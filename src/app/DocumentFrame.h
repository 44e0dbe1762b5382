#pragma once

#include <QList>
#include <QString>

class TFrmBase;

// What the document manager needs of the window that shows the documents: it opens,
// reloads and saves them, the frame places and shows them.
class TDocumentFrame {
  public:
    virtual ~TDocumentFrame() = default;

    // The open documents, the most recently active first.
    virtual QList<TFrmBase*> Documents() const = 0;
    // A new, empty document window, shown.
    virtual TFrmBase* CreateDocumentWindow() = 0;
    // Brings `document`'s window to the front, restored when it was minimised or
    // maximised, and makes it the active one.
    virtual void ShowDocument(TFrmBase& document) = 0;
    virtual void ShowStatus(const QString& text) = 0;
};
