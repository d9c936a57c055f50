#pragma once
// The GUI-free document core: documents, child documents, dirty flags and the views
// that show a document.
//
// A document tells its views about changes with NotifyViews (every view hears it)
// or asks them with QueryViews (the first view that answers true ends the query).
// Model documents derive from Document, so they stay testable without a window;
// Qt views implement View.
//
// Ownership: a document owns neither its child documents nor its views. A child or
// view leaves its document when it is destroyed; a document that is destroyed first
// releases the children and views still attached to it (their document becomes null).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Document;

// The item of a view notification: an index, a pointer or 0, as the event says.
using NotifyItem = std::intptr_t;

template <class T>
NotifyItem notifyItem(T* pointer) {
    return reinterpret_cast<NotifyItem>(pointer);
}

template <class T>
T* notifyPointer(NotifyItem item) {
    return reinterpret_cast<T*>(item);
}

class View {
public:
    View() = default;
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Answers a notification of its document. For a broadcast the answer says whether
    // the view handled it; for a query, true ends the query at this view.
    virtual bool Notify(int event, NotifyItem item) = 0;

    Document* GetDocument() const { return document_; }

    // The document's title (Windows-1252) reaches its views when they attach and
    // whenever it changes; a view with a window shows it as the window's title.
    virtual void SetDocTitle(const std::string& title) { (void)title; }

private:
    friend class Document;
    Document* document_ = nullptr;
};

class Document {
public:
    // A child document of parent when one is given.
    explicit Document(Document* parent = nullptr);
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Document* GetParentDoc() const { return parent_; }
    // The child documents in the order they were attached: the first, and from each
    // the next (null after the last). A child may leave while its parent walks them
    // as long as the walk takes the next one first.
    Document* FirstChildDoc() const { return firstChild_; }
    Document* NextSiblingDoc() const { return nextSibling_; }
    // A copy of the same list.
    std::vector<Document*> ChildDocuments() const;

    // Whether the document or any of its child documents has unsaved changes.
    virtual bool IsDirty() const;
    // Marks the document changed, or (false) the document and its children saved.
    virtual void SetDirty(bool dirty = true);
    // A scratch document (the copy a drag edits before its command runs) is no part
    // of any project: its changes are not counted among the documents' changes.
    void SetChangesCounted(bool counted) { changesCounted_ = counted; }
    bool ChangesCounted() const { return changesCounted_; }

    // Whether the document may close now; by default when every child may.
    virtual bool CanClose();

    // Attaches a view (a view belongs to one document at a time; attaching it here
    // detaches it from another). Detaching a view that is not attached does nothing.
    void AttachView(View& view);
    void DetachView(View& view);
    const std::vector<View*>& GetViews() const;

    // The title the views show (Windows-1252); setting it passes it to every view.
    // A document whose title follows from its own data gives it here instead of
    // setting it, and calls TitleChanged when it changes.
    virtual std::string GetTitle() const;
    void SetTitle(std::string title);

    // Broadcast: every view but exclude hears the event, in attach order. True when
    // every view that heard it answered true (also when none heard it).
    bool NotifyViews(int event, NotifyItem item = 0, View* exclude = nullptr);
    // Query: the views in attach order until one answers true; that view, or null.
    View* QueryViews(int event, NotifyItem item = 0, View* exclude = nullptr);

protected:
    // Passes the title (GetTitle) to every view.
    void TitleChanged();

private:
    friend class KeptDocumentMarks;

    // What only a document that is shown or named has: its views and a title set.
    struct Shown {
        std::vector<View*> views;
        std::string title;
    };
    Shown& GetShown();

    void AddChild(Document* child);
    void RemoveChild(Document* child);

    // A project holds tens of thousands of documents, most of them without a view, a
    // title of their own or a child, so a document keeps its children as a list
    // through the children themselves (a child leaves in constant time, whatever
    // their number), and its views and title only once it has them. The first
    // child's `prevSibling_` is the last child, so that a child is added at the end
    // without a pointer of its own for that.
    Document* parent_;
    Document* firstChild_ = nullptr;
    Document* prevSibling_ = nullptr;
    Document* nextSibling_ = nullptr;
    std::unique_ptr<Shown> shown_;
    bool dirty_ = false;
    bool changesCounted_ = true;
};

}  // namespace platform
