#include "engine/core/Object.h"
#include "framework/core/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Record : engine::Object {};
struct PlayerRecord : Record {};
struct Unrelated : engine::Object {};

TEST(UserData, TypeTestsOnWhatItHolds) {
    auto player = std::make_shared<PlayerRecord>();
    Record observed;
    struct Case {
        const char* what;
        std::function<framework::UserData()> make;
        // expected non-null results of As<Record>, As<PlayerRecord>, As<Unrelated>
        bool asRecord, asPlayer, asUnrelated;
    };
    const Case cases[] = {
        // nothing set: every test yields nothing
        {"default", [] { return framework::UserData(); }, false, false, false},
        // a derived record is accepted as its base and as itself, not as an unrelated type
        {"shared derived", [&] { return framework::UserData::Shared(player); }, true, true, false},
        // a base object is not its derived type
        {"observed base", [&] { return framework::UserData::Ref(&observed); }, true, false, false},
        // null in either form is the same as nothing
        {"shared null", [] { return framework::UserData::Shared(nullptr); }, false, false, false},
        {"observed null", [] { return framework::UserData::Ref(nullptr); }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const framework::UserData data = c.make();
        EXPECT_EQ(data.As<Record>() != nullptr, c.asRecord);
        EXPECT_EQ(data.As<PlayerRecord>() != nullptr, c.asPlayer);
        EXPECT_EQ(data.As<Unrelated>() != nullptr, c.asUnrelated);
        EXPECT_EQ(data.Empty(), !c.asRecord);
    }
}

TEST(UserData, ObservedObjectReadsAsGoneInEveryCopy) {
    auto procedure = std::make_unique<Record>();
    const framework::UserData data = framework::UserData::Ref(procedure.get());
    const framework::UserData copy = data;
    ASSERT_EQ(copy.Get(), procedure.get());
    EXPECT_EQ(copy.Shared(), nullptr);

    procedure.reset();
    for (const framework::UserData* each : {&data, &copy}) {
        EXPECT_TRUE(each->Empty());
        EXPECT_EQ(each->Get(), nullptr);
        EXPECT_EQ(each->As<Record>(), nullptr);
    }
}

TEST(UserData, SharedRecordOutlivesItsCreator) {
    framework::UserData data;
    {
        auto record = std::make_shared<PlayerRecord>();
        data = framework::UserData::Shared(record);
    }
    ASSERT_NE(data.As<PlayerRecord>(), nullptr);
    EXPECT_EQ(data.Shared().get(), data.Get());
    EXPECT_TRUE(data.IsShared());
}

}  // namespace
