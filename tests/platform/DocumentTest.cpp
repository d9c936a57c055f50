#include "platform/Document.h"
#include "tests/support/CountingNew.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Document;
using platform::NotifyItem;
using platform::View;

class LogView : public View {
public:
    LogView(std::string name, std::vector<std::string>& log, bool answer = true)
        : name(std::move(name)), log(log), answer(answer) {}
    bool Notify(int event, NotifyItem item) override {
        log.push_back(name + ":" + std::to_string(event) + "/" + std::to_string(item));
        if (onNotify) onNotify();
        return answer;
    }
    std::string name;
    std::vector<std::string>& log;
    bool answer;
    std::function<void()> onNotify;
    void SetDocTitle(const std::string& title) override { titles.push_back(title); }
    std::vector<std::string> titles;
};

TEST(DocumentTest, ChildrenAndDirtyFlags) {
    Document project;
    auto table = std::make_unique<Document>(&project);
    Document other(&project);
    EXPECT_EQ(table->GetParentDoc(), &project);
    EXPECT_EQ(project.ChildDocuments().size(), 2u);
    EXPECT_FALSE(project.IsDirty());
    table->SetDirty();
    EXPECT_TRUE(project.IsDirty());  // a changed child makes the parent unsaved
    EXPECT_FALSE(other.IsDirty());
    project.SetDirty(false);         // saved: the whole tree is clean
    EXPECT_FALSE(table->IsDirty());
    table.reset();
    EXPECT_EQ(project.ChildDocuments(), std::vector<Document*>{&other});

    auto parent = std::make_unique<Document>();
    Document orphan(parent.get());
    parent.reset();
    EXPECT_EQ(orphan.GetParentDoc(), nullptr);
}

// Children that go in any order leave the others attached in the order they came, and
// a child that goes unnoticed neither makes its parent unsaved nor is asked to close.
TEST(DocumentTest, ChildrenLeaveInAnyOrder) {
    struct Fall {
        const char* navn;
        std::vector<int> gaar;  // the children that go, by index, in that order
    };
    const Fall fall[] = {
        {"first to last", {0, 1, 2, 3, 4, 5, 6}},
        {"last to first", {9, 8, 7, 6, 5, 4, 3}},
        {"every other", {0, 2, 4, 6, 8}},
        {"from the middle", {5, 4, 6, 3, 7}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.navn);
        Document project;
        std::vector<std::unique_ptr<Document>> barn;
        for (int i = 0; i < 10; ++i) barn.push_back(std::make_unique<Document>(&project));
        for (int i : f.gaar) {
            barn[static_cast<std::size_t>(i)]->SetDirty();
            barn[static_cast<std::size_t>(i)].reset();
            EXPECT_FALSE(project.IsDirty());
            EXPECT_TRUE(project.CanClose());
        }
        Document sist(&project);
        std::vector<Document*> ventet;
        for (const auto& b : barn)
            if (b) ventet.push_back(b.get());
        ventet.push_back(&sist);
        EXPECT_EQ(project.ChildDocuments(), ventet);
    }
    // The parent going first releases the children left, also after some went.
    auto project = std::make_unique<Document>();
    std::vector<std::unique_ptr<Document>> barn;
    for (int i = 0; i < 6; ++i) barn.push_back(std::make_unique<Document>(project.get()));
    barn[0].reset();
    barn[1].reset();
    project.reset();
    for (const auto& b : barn) {
        if (!b) continue;
        EXPECT_EQ(b->GetParentDoc(), nullptr);
    }
}

// A project holds tens of thousands of documents, nearly all without a view: a parent
// takes a child in and lets it go without memory of its own, and a document without
// views is told and asked without a copy of a list.
TEST(DocumentTest, ChildrenAndViewlessNotificationsTakeNoMemory) {
    Document project;
    std::vector<std::optional<Document>> barn(100);
    EXPECT_EQ(testsupport::Allokeringer([&] {
                  for (auto& b : barn) b.emplace(&project);
              }),
              0u);
    EXPECT_EQ(testsupport::Allokeringer([&] {
                  for (std::size_t i = 0; i < barn.size(); i += 2) barn[i].reset();
                  barn[99].reset();
              }),
              0u);
    EXPECT_EQ(testsupport::Allokeringer([&] {
                  EXPECT_TRUE(project.NotifyViews(1));
                  EXPECT_EQ(project.QueryViews(1), nullptr);
                  EXPECT_FALSE(project.IsDirty());
                  EXPECT_TRUE(project.CanClose());
              }),
              0u);
    std::vector<Document*> ventet;
    for (std::size_t i = 1; i < 99; i += 2) ventet.push_back(&*barn[i]);
    EXPECT_EQ(project.ChildDocuments(), ventet);
    std::vector<Document*> gaatt;
    for (Document* b = project.FirstChildDoc(); b; b = b->NextSiblingDoc()) gaatt.push_back(b);
    EXPECT_EQ(gaatt, ventet);
}

TEST(DocumentTest, TitleReachesTheViewsWhenSetAndWhenTheyAttach) {
    std::vector<std::string> log;
    Document doc;
    LogView early("early", log);
    doc.AttachView(early);
    EXPECT_TRUE(early.titles.empty());  // no title yet: nothing passed
    doc.SetTitle("Veg 1");
    LogView late("late", log);
    doc.AttachView(late);
    EXPECT_EQ(doc.GetTitle(), "Veg 1");
    EXPECT_EQ(early.titles, std::vector<std::string>{"Veg 1"});
    EXPECT_EQ(late.titles, std::vector<std::string>{"Veg 1"});
    EXPECT_TRUE(log.empty());  // a title is not a notification
}

// A document whose title follows from its own data gives it when asked, and passes
// it to its views when it says it changed.
TEST(DocumentTest, ATitleThatFollowsTheDataReachesTheViews) {
    struct Stasjon : Document {
        int nummer = 100;
        std::string GetTitle() const override { return std::to_string(nummer); }
        void Flytt(int n) {
            nummer = n;
            TitleChanged();
        }
    };
    std::vector<std::string> log;
    Stasjon doc;
    doc.Flytt(110);  // no views yet: nothing to tell
    LogView view("view", log);
    doc.AttachView(view);
    doc.Flytt(120);
    EXPECT_EQ(view.titles, (std::vector<std::string>{"110", "120"}));
    EXPECT_EQ(doc.GetTitle(), "120");
    EXPECT_TRUE(log.empty());
}

// A project names thousands of documents by a short number after a long placeholder;
// each keeps only the storage its title needs.
TEST(DocumentTest, AShortTitleGivesUpTheStorageOfALongOne) {
    Document doc;
    const std::string lang(43, '9');
    doc.SetTitle(lang);
    EXPECT_EQ(doc.GetTitle(), lang);
    doc.SetTitle("100.000");
    EXPECT_EQ(doc.GetTitle(), "100.000");
    EXPECT_EQ(doc.GetTitle().capacity(), std::string().capacity());
}

TEST(DocumentTest, BroadcastReachesEveryViewButTheExcluded) {
    std::vector<std::string> log;
    Document doc;
    LogView a("a", log), b("b", log, false), c("c", log);
    doc.AttachView(a);
    doc.AttachView(b);
    doc.AttachView(c);
    EXPECT_FALSE(doc.NotifyViews(100, 3));
    EXPECT_TRUE(doc.NotifyViews(105, 0, &b));
    const std::vector<std::string> expected = {"a:100/3", "b:100/3", "c:100/3", "a:105/0", "c:105/0"};
    EXPECT_EQ(log, expected);
    int pair[2] = {0, 2};
    EXPECT_EQ(platform::notifyPointer<int>(platform::notifyItem(pair))[1], 2);
}

TEST(DocumentTest, QueryStopsAtFirstYes) {
    std::vector<std::string> log;
    Document doc;
    LogView a("a", log, false), b("b", log, true), c("c", log, true);
    for (View* v : {static_cast<View*>(&a), static_cast<View*>(&b), static_cast<View*>(&c)})
        doc.AttachView(*v);
    EXPECT_EQ(doc.QueryViews(260, 7), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"a:260/7", "b:260/7"}));
    EXPECT_EQ(doc.QueryViews(260, 7, &b), &c);
    Document empty;
    EXPECT_EQ(empty.QueryViews(260), nullptr);
    EXPECT_TRUE(empty.NotifyViews(1));
}

TEST(DocumentTest, ViewsLeaveSafely) {
    std::vector<std::string> log;
    Document doc;
    auto a = std::make_unique<LogView>("a", log);
    auto b = std::make_unique<LogView>("b", log);
    doc.AttachView(*a);
    doc.AttachView(*b);
    a->onNotify = [&] { b.reset(); };  // a view closes another while it answers
    doc.NotifyViews(1);
    EXPECT_EQ(log, std::vector<std::string>{"a:1/0"});
    EXPECT_EQ(doc.GetViews().size(), 1u);

    Document second;
    second.AttachView(*a);  // moves the view
    EXPECT_TRUE(doc.GetViews().empty());
    EXPECT_EQ(a->GetDocument(), &second);
    auto third = std::make_unique<Document>();
    third->AttachView(*a);
    third.reset();
    EXPECT_EQ(a->GetDocument(), nullptr);
}

TEST(DocumentTest, CanCloseAsksChildren) {
    class Stubborn : public Document {
    public:
        using Document::Document;
        bool CanClose() override { return false; }
    };
    Document project;
    Document child(&project);
    EXPECT_TRUE(project.CanClose());
    Stubborn stubborn(&project);
    EXPECT_FALSE(project.CanClose());
}

}  // namespace
