#include "engine/core/Object.h"
#include "framework/core/Variable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using framework::Variable;
using framework::VariableType;

struct Entity : engine::Object {};
struct Other : engine::Object {};

TEST(Variable, GettersAnswerOnlyForTheirOwnType) {
    // Fallbacks chosen to differ from every stored value, so a wrong answer shows.
    constexpr bool BoolFallback = true;
    constexpr std::int32_t IntFallback = -99;
    constexpr std::uint8_t ByteFallback = 77;
    constexpr float FloatFallback = -1.5f;
    const std::string StringFallback = "fallback";

    struct Case {
        Variable value;
        VariableType type;
    };
    const Case cases[] = {
        {Variable(), VariableType::Empty},                  // nothing set: every getter falls back
        {Variable::Bool(false), VariableType::Bool},        // false is a value, not "absent"
        {Variable::Int32(2), VariableType::Int32},          // the "NextSceneId" shape
        {Variable::Byte(1), VariableType::Byte},            // the "GameMode" shape: not readable as an int
        {Variable::Float(0.5f), VariableType::Float},       // not readable as an int either
        {Variable::String(""), VariableType::String},       // an empty string is still a string
        {Variable::Object(nullptr), VariableType::Object},  // an object variable even when null
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.Type(), c.type);
        EXPECT_EQ(c.value.Empty(), c.type == VariableType::Empty);
        EXPECT_EQ(c.value.GetBool(BoolFallback), c.type == VariableType::Bool ? false : BoolFallback);
        EXPECT_EQ(c.value.GetInt(IntFallback), c.type == VariableType::Int32 ? 2 : IntFallback);
        EXPECT_EQ(c.value.GetByte(ByteFallback), c.type == VariableType::Byte ? 1 : ByteFallback);
        EXPECT_EQ(c.value.GetFloat(FloatFallback), c.type == VariableType::Float ? 0.5f : FloatFallback);
        EXPECT_EQ(c.value.GetString(StringFallback), c.type == VariableType::String ? "" : StringFallback);
        EXPECT_EQ(c.value.GetObject(), nullptr);
    }
}

TEST(Variable, ObjectValues) {
    auto entity = std::make_unique<Entity>();
    const Variable observed = Variable::Object(entity.get());
    EXPECT_EQ(observed.GetObject<Entity>(), entity.get());
    EXPECT_EQ(observed.GetObject<Other>(), nullptr) << "a mismatched type yields nothing";

    entity.reset();
    EXPECT_EQ(observed.GetObject(), nullptr) << "an observed object reads as gone once destroyed";
    EXPECT_EQ(observed.Type(), VariableType::Object);

    std::weak_ptr<Entity> watch;
    Variable shared;
    {
        auto record = std::make_shared<Entity>();
        watch = record;
        shared = Variable::SharedObject(record);
    }
    EXPECT_EQ(shared.GetObject<Entity>(), watch.lock().get()) << "a shared object is kept alive";
    shared = Variable();
    EXPECT_TRUE(watch.expired()) << "and released with the last variable holding it";
}

}  // namespace
