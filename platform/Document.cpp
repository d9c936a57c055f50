#include "platform/Document.h"

#include <algorithm>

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
    if (views_)
        for (View* view : *views_) view->document_ = nullptr;
    for (Document* child = firstChild_; child;) {
        Document* next = child->nextSibling_;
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
        if (firstChild_) firstChild_->prevSibling_ = child->prevSibling_;
    } else {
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

void Document::SetDirty(bool dirty) {
    dirty_ = dirty;
    if (!dirty) {
        for (Document* child = firstChild_; child;) {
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

const std::vector<View*>& Document::GetViews() const {
    static const std::vector<View*> none;
    return views_ ? *views_ : none;
}

void Document::AttachView(View& view) {
    if (view.document_ == this) return;
    if (view.document_) view.document_->DetachView(view);
    if (!views_) views_ = std::make_unique<std::vector<View*>>();
    views_->push_back(&view);
    view.document_ = this;
    if (!title_.empty()) view.SetDocTitle(title_);
}

void Document::SetTitle(std::string title) {
    // Swapped, not assigned: a short title then gives up the storage a long one
    // before it took, which assigning would keep.
    title_.swap(title);
    const std::vector<View*> views = GetViews();
    for (View* v : views)
        if (contains(*views_, v)) v->SetDocTitle(title_);
}

void Document::DetachView(View& view) {
    if (view.document_ != this) return;
    removeFrom(*views_, &view);
    view.document_ = nullptr;
}

bool Document::NotifyViews(int event, NotifyItem item, View* exclude) {
    if (!views_) return true;
    // A view may attach or detach views while it answers: walk a copy and skip those
    // that have left in the meantime.
    const std::vector<View*> views = *views_;
    bool all = true;
    for (View* view : views) {
        if (view == exclude || !contains(*views_, view)) continue;
        if (!view->Notify(event, item)) all = false;
    }
    return all;
}

View* Document::QueryViews(int event, NotifyItem item, View* exclude) {
    if (!views_) return nullptr;
    const std::vector<View*> views = *views_;
    for (View* view : views) {
        if (view == exclude || !contains(*views_, view)) continue;
        if (view->Notify(event, item)) return view;
    }
    return nullptr;
}

}  // namespace platform
