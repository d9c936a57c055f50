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
    if (parent_) parent_->children_.push_back(this);
}

Document::~Document() {
    for (View* view : views_) view->document_ = nullptr;
    for (Document* child : children_)
        if (child) child->parent_ = nullptr;
    if (parent_) parent_->RemoveChild(this);
}

void Document::RemoveChild(const Document* child) {
    const auto from = children_.begin() + static_cast<std::ptrdiff_t>(std::min(liveFrom_, children_.size()));
    auto it = std::find(from, children_.end(), child);
    if (it == children_.end()) {
        it = std::find(children_.begin(), from, child);
        if (it == from) return;
    }
    *it = nullptr;
    ++holes_;
    if (it == from) liveFrom_ = static_cast<std::size_t>(it - children_.begin()) + 1;
    if (holes_ * 2 > children_.size()) CloseHoles();
}

void Document::CloseHoles() const {
    if (holes_ == 0) return;
    children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
    holes_ = 0;
    liveFrom_ = 0;
}

const std::vector<Document*>& Document::ChildDocuments() const {
    CloseHoles();
    return children_;
}

bool Document::IsDirty() const {
    if (dirty_) return true;
    return std::any_of(children_.begin(), children_.end(),
                       [](const Document* child) { return child && child->IsDirty(); });
}

void Document::SetDirty(bool dirty) {
    dirty_ = dirty;
    if (!dirty) {
        for (Document* child : children_)
            if (child) child->SetDirty(false);
    }
}

bool Document::CanClose() {
    return std::all_of(children_.begin(), children_.end(),
                       [](Document* child) { return !child || child->CanClose(); });
}

void Document::AttachView(View& view) {
    if (view.document_ == this) return;
    if (view.document_) view.document_->DetachView(view);
    views_.push_back(&view);
    view.document_ = this;
    if (!title_.empty()) view.SetDocTitle(title_);
}

void Document::SetTitle(std::string title) {
    // Swapped, not assigned: a short title then gives up the storage a long one
    // before it took, which assigning would keep.
    title_.swap(title);
    const std::vector<View*> views = views_;
    for (View* v : views)
        if (std::find(views_.begin(), views_.end(), v) != views_.end()) v->SetDocTitle(title_);
}

void Document::DetachView(View& view) {
    if (view.document_ != this) return;
    removeFrom(views_, &view);
    view.document_ = nullptr;
}

bool Document::NotifyViews(int event, NotifyItem item, View* exclude) {
    // A view may attach or detach views while it answers: walk a copy and skip those
    // that have left in the meantime.
    const std::vector<View*> views = views_;
    bool all = true;
    for (View* view : views) {
        if (view == exclude || !contains(views_, view)) continue;
        if (!view->Notify(event, item)) all = false;
    }
    return all;
}

View* Document::QueryViews(int event, NotifyItem item, View* exclude) {
    const std::vector<View*> views = views_;
    for (View* view : views) {
        if (view == exclude || !contains(views_, view)) continue;
        if (view->Notify(event, item)) return view;
    }
    return nullptr;
}

}  // namespace platform
