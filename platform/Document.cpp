/*
 * Links documents into a tree, carries events and titles to their views, and tracks which
 * documents have changed. A mark set on a child is not copied upwards: IsDirty finds it by
 * searching down the tree, while clearing a mark runs down through the children. Each SetDirty
 * first reports the old mark to the thread's chain of KeptDocumentMarks, then touches the shared
 * counter, then changes the mark. Both ends of a link, parent and child or document and view, are
 * cleared by whichever side goes first.
 */
#include "platform/Document.h"

#include "platform/DocumentChanges.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void removeFrom(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

View::~View() {
    if (document_) document_->DetachView(*this);
}

Document::Document(Document* parent) : parent_(parent) {
    if (parent_) parent_->AddChild(this);
}

Document::~Document() {
    // A KeptDocumentMarks that outlives this document would otherwise write through a dangling
    // pointer in Restore.
    KeptDocumentMarks::Forget(*this);
    if (shown_)
        for (View* view : shown_->views) view->document_ = nullptr;
    for (Document* child = firstChild_; child;) {
        Document* next = child->nextSibling_;
        // With a null parent, the child's own destructor later skips RemoveChild on this destroyed
        // document.
        child->parent_ = nullptr;
        child->prevSibling_ = nullptr;
        child->nextSibling_ = nullptr;
        child = next;
    }
    if (parent_) parent_->RemoveChild(this);
}

void Document::AddChild(Document* child) {
    child->nextSibling_ = nullptr;
    if (!firstChild_) {
        firstChild_ = child;
        // An only child is its own last child, so the next AddChild finds the tail here too.
        child->prevSibling_ = child;
        return;
    }
    Document* last = firstChild_->prevSibling_;
    last->nextSibling_ = child;
    child->prevSibling_ = last;
    firstChild_->prevSibling_ = child;
}

void Document::RemoveChild(Document* child) {
    if (child == firstChild_) {
        firstChild_ = child->nextSibling_;
        // The new first child takes over the link to the last. With A, B, C, removing A makes B
        // first with C as its prevSibling_.
        if (firstChild_) firstChild_->prevSibling_ = child->prevSibling_;
    } else {
        // For a child that is not first, prevSibling_ is the real predecessor. Removing C from A,
        // B, C ends B's list and points A's prevSibling_ at B.
        child->prevSibling_->nextSibling_ = child->nextSibling_;
        if (child->nextSibling_)
            child->nextSibling_->prevSibling_ = child->prevSibling_;
        else
            firstChild_->prevSibling_ = child->prevSibling_;
    }
    child->prevSibling_ = nullptr;
    child->nextSibling_ = nullptr;
}

std::vector<Document*> Document::ChildDocuments() const {
    std::vector<Document*> children;
    for (Document* child = firstChild_; child; child = child->nextSibling_) children.push_back(child);
    return children;
}

bool Document::IsDirty() const {
    if (dirty_) return true;
    for (const Document* child = firstChild_; child; child = child->nextSibling_)
        if (child->IsDirty()) return true;
    return false;
}

namespace {
std::atomic<std::uint64_t> changeMarks{0};
// Documents made while one of these lives are not the open project's.
thread_local int uncountedDepth = 0;
// The innermost KeptDocumentMarks that lives; each knows the one around it.
thread_local KeptDocumentMarks* keptMarks = nullptr;
}  // namespace

KeptDocumentMarks::KeptDocumentMarks() : changeMarks_(documentChangeMarks()), outer_(keptMarks) { keptMarks = this; }

// Restores the enclosing object as innermost, so these must be destroyed in reverse order of
// creation, on the thread that made them.
KeptDocumentMarks::~KeptDocumentMarks() { keptMarks = outer_; }

void KeptDocumentMarks::Marking(const Document& document, bool wasDirty) {
    // try_emplace keeps the first value: a clean document marked changed and then saved stays
    // recorded as clean. Outer objects record it too, so they can restore independently of inner
    // ones.
    for (KeptDocumentMarks* kept = keptMarks; kept; kept = kept->outer_) kept->before_.try_emplace(&document, wasDirty);
}

void KeptDocumentMarks::Forget(const Document& document) {
    for (KeptDocumentMarks* kept = keptMarks; kept; kept = kept->outer_) kept->before_.erase(&document);
}

void KeptDocumentMarks::Restore() {
    // Writes the field directly, since SetDirty would cascade to children, record new marks and
    // count again.
    for (const auto& [document, wasDirty] : before_) const_cast<Document*>(document)->dirty_ = wasDirty;
    before_.clear();
    changeMarks.store(changeMarks_, std::memory_order_relaxed);
}

std::uint64_t documentChangeMarks() { return changeMarks.load(std::memory_order_relaxed); }

UncountedDocumentChanges::UncountedDocumentChanges() { ++uncountedDepth; }
UncountedDocumentChanges::~UncountedDocumentChanges() { --uncountedDepth; }

void Document::SetDirty(bool dirty) {
    KeptDocumentMarks::Marking(*this, dirty_);
    // Counts calls, not transitions: marking an already changed document twice adds 2. Saving adds
    // nothing.
    if (dirty && changesCounted_ && uncountedDepth == 0) changeMarks.fetch_add(1, std::memory_order_relaxed);
    dirty_ = dirty;
    if (!dirty) {
        for (Document* child = firstChild_; child;) {
            // Read before the call, because the child may leave the list during it, which nulls
            // its nextSibling_.
            Document* next = child->nextSibling_;
            child->SetDirty(false);
            child = next;
        }
    }
}

bool Document::CanClose() {
    for (Document* child = firstChild_; child;) {
        Document* next = child->nextSibling_;
        if (!child->CanClose()) return false;
        child = next;
    }
    return true;
}

Document::Shown& Document::GetShown() {
    if (!shown_) shown_ = std::make_unique<Shown>();
    return *shown_;
}

const std::vector<View*>& Document::GetViews() const {
    // Gives documents without a Shown an empty list to refer to, so reading the views allocates
    // nothing.
    static const std::vector<View*> none;
    return shown_ ? shown_->views : none;
}

void Document::AttachView(View& view) {
    if (view.document_ == this) return;
    // Must come before document_ is overwritten, as DetachView ignores a view whose document_ is
    // not its own.
    if (view.document_) view.document_->DetachView(view);
    GetShown().views.push_back(&view);
    view.document_ = this;
    const std::string title = GetTitle();
    if (!title.empty()) view.SetDocTitle(title);
}

std::string Document::GetTitle() const { return shown_ ? shown_->title : std::string(); }

void Document::SetTitle(std::string title) {
    // Swapped, not assigned: a short title then gives up the storage a long one
    // before it took, which assigning would keep.
    GetShown().title.swap(title);
    TitleChanged();
}

void Document::TitleChanged() {
    if (!shown_ || shown_->views.empty()) return;
    const std::string title = GetTitle();
    // A copy, since SetDocTitle may attach or detach views; those gone by their turn are skipped.
    const std::vector<View*> views = shown_->views;
    for (View* v : views)
        if (contains(shown_->views, v)) v->SetDocTitle(title);
}

void Document::DetachView(View& view) {
    if (view.document_ != this) return;
    // shown_ is set here: only AttachView points a view at this document, after GetShown has
    // created it.
    removeFrom(shown_->views, &view);
    view.document_ = nullptr;
}

bool Document::NotifyViews(int event, NotifyItem item, View* exclude) {
    if (!shown_ || shown_->views.empty()) return true;
    // A view may attach or detach views while it answers: walk a copy and skip those
    // that have left in the meantime.
    const std::vector<View*> views = shown_->views;
    bool all = true;
    for (View* view : views) {
        if (view == exclude || !contains(shown_->views, view)) continue;
        // A false answer lowers the result but does not stop the broadcast.
        if (!view->Notify(event, item)) all = false;
    }
    return all;
}

View* Document::QueryViews(int event, NotifyItem item, View* exclude) {
    if (!shown_ || shown_->views.empty()) return nullptr;
    const std::vector<View*> views = shown_->views;
    for (View* view : views) {
        if (view == exclude || !contains(shown_->views, view)) continue;
        if (view->Notify(event, item)) return view;
    }
    return nullptr;
}

}  // namespace platform
