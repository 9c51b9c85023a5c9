/*
 * Checks the lookup of a descendant by name, the path reported for it, and the reset of a
 * transform onto its parent, including the warnings logged for bad input. The lookup cases run
 * against one fixed tree whose duplicate names and inactive branch make the search order visible.
 * Warnings are read by swapping spdlog's default logger for one that writes to a string, so a
 * check must read the text while its capture is alive.
 */
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Routes spdlog's default logger into a string for the lifetime of the object.
class LogCapture {
public:
    // The previous logger is held by shared pointer, which keeps it alive until the destructor
    // puts it back.
    LogCapture() : m_Previous(spdlog::default_logger()) {
        // The sink keeps a reference to m_Stream, so the stream has to outlive its use as the log
        // target. The destructor body restores the old logger before the members are destroyed.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(m_Stream);
        // Level name, then message: this is why the expected texts below are prefixed with
        // "warning ".
        sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }

    std::string Text() const { return m_Stream.str(); }

private:
    std::ostringstream m_Stream;
    std::shared_ptr<spdlog::logger> m_Previous;
};

// Body
// ├── Saddle
// │   └── HorsePoint          first in depth-first order
// ├── Hidden (inactive)
// │   └── Lance
// ├── HorsePoint              shallower, but later
// ├── Mount
// └── Mount
//     └── renwu               only under the second of two same-named siblings
class ChildLookup : public ::testing::Test {
protected:
    // Siblings keep the order in which they are added, so the order of these calls decides which
    // of two equal names comes first in the search.
    ChildLookup() {
        body = Add("Body", nullptr);
        saddle = Add("Saddle", body);
        deepPoint = Add("HorsePoint", saddle);
        hidden = Add("Hidden", body);
        lance = Add("Lance", hidden);
        Add("HorsePoint", body);
        Add("Mount", body);
        // The inner Add creates the second Mount and hands it straight on as the parent; the first
        // Mount stays empty.
        renwu = Add("renwu", Add("Mount", body));
        // Switching off Hidden also makes Lance inactive in the hierarchy, although its own flag
        // is not touched.
        hidden->GetGameObject()->SetActive(false);
    }

    engine::Transform* Add(const char* name, engine::Transform* parent) {
        return world.CreateGameObject(name, parent)->GetTransform();
    }

    engine::World world;
    engine::Transform *body, *saddle, *deepPoint, *hidden, *lance, *renwu;
};

TEST_F(ChildLookup, FindsFirstDescendantAndItsPath) {
    struct Case {
        engine::Transform* root;
        std::string name;
        engine::Transform* expected;
        std::optional<std::string> expectedPath;
        const char* findChildLog;  // warning text of FindChild, or null for none
        const char* findPathLog;   // warning text of FindChildPath, or null for none
        const char* shows;
    };
    // columns: root, name, child found, path found, FindChild warning, FindChildPath warning
    const Case cases[] = {
        {body, "Lance", lance, "Hidden/Lance", nullptr, nullptr, "an inactive child is found"},
        {body, "HorsePoint", deepPoint, "Saddle/HorsePoint", nullptr, nullptr,
         "depth-first order picks the first"},
        {body, "renwu", renwu, "Mount/renwu", nullptr, nullptr,
         "the path resolves past a same-named sibling"},
        {saddle, "HorsePoint", deepPoint, "HorsePoint", nullptr, nullptr, "paths start below the given root"},
        {body, "Body", nullptr, std::nullopt, "错误:名字与parent重复", "错误:名字与parent重复",
         "the root's own name"},
        {nullptr, "Lance", nullptr, std::nullopt, "错误:不能传入空", "错误:不能传入空", "a missing root"},
        {body, "Tail", nullptr, std::nullopt, "错误:找不到子物体", "错误:不能传入空", "no match"},
    };
    for (const Case& c : cases) {
        {
            // Each function gets a capture and a scope of its own, so that warnings of one cannot
            // be mistaken for those of the other. A missing match is the one row where the two
            // expected texts differ.
            LogCapture capture;
            EXPECT_EQ(engine::TransformUtility::FindChild(c.root, c.name), c.expected) << c.shows;
            const std::string text = capture.Text();
            if (c.findChildLog) {
                // Searching backwards from position 0 can only match at the very start, so this
                // tests for a prefix and tolerates whatever follows the message, such as the line
                // end.
                EXPECT_EQ(text.rfind(std::string("warning ") + c.findChildLog, 0), 0u)
                    << c.shows << ": " << text;
            } else {
                EXPECT_EQ(text, "") << c.shows;
            }
        }
        {
            LogCapture capture;
            const std::optional<std::string> path = engine::TransformUtility::FindChildPath(c.root, c.name);
            EXPECT_EQ(path, c.expectedPath) << c.shows;
            const std::string text = capture.Text();
            if (c.findPathLog) {
                EXPECT_EQ(text.rfind(std::string("warning ") + c.findPathLog, 0), 0u)
                    << c.shows << ": " << text;
            } else {
                EXPECT_EQ(text, "") << c.shows;
            }
            if (path) {
                // Feeds the path back into Transform::Find, which must reach the same object. For
                // "Mount/renwu" the first Mount has no such child, so Find has to go on to the
                // second one.
                EXPECT_EQ(c.root->Find(*path), c.expected) << c.shows << ": Find(\"" << *path << "\")";
            }
        }
    }
}

TEST(ResetTransform, PutsTheChildExactlyOnItsParent) {
    engine::World world;
    engine::Transform* point = world.CreateGameObject("HorsePoint")->GetTransform();
    // The parent is moved and turned away from the origin, so a reset to the world origin instead
    // of to the parent would fail the checks below.
    point->SetLocalPosition({1, 2, 3});
    point->SetLocalRotation(engine::math::Euler(0, 45, 0));
    engine::Transform* model = world.CreateGameObject("Model", point)->GetTransform();
    model->SetLocalPosition({4, 5, 6});
    model->SetLocalRotation(engine::math::Euler(10, 0, 0));
    model->SetLocalScale({3, 3, 3});

    engine::TransformUtility::ResetTransform(model);
    // Exact equality is possible because a zero local offset stays zero through the parent's
    // rotation and scale, and adds nothing to its position.
    EXPECT_EQ(model->GetPosition(), point->GetPosition());
    EXPECT_LT(engine::math::Angle(model->GetRotation(), point->GetRotation()), 1e-3f);
    EXPECT_EQ(model->GetLocalScale(), glm::vec3(1.0f));

    // Starts only after the valid call, so the text found below can come from the null call alone.
    LogCapture capture;
    engine::TransformUtility::ResetTransform(nullptr);
    EXPECT_NE(capture.Text().find("错误:不能传入空"), std::string::npos);
}

}  // namespace
