#pragma once

#include "framework/core/UserData.h"
#include "framework/event/GameEventArgsOf.h"

#include <string>

namespace framework {

/// Arguments of the loaders' success and failure events. They carry the asset's name, how long
/// the load took or why it failed, and the user data given with the request.
template <class TDerived>
class AssetLoadSuccessArgs : public GameEventArgsOf<TDerived> {
public:
    std::string AssetName;
    float Duration = 0.0f;
    framework::UserData UserData;
    void Clear() override {
        AssetName.clear();
        Duration = 0.0f;
        UserData = {};
    }
};

template <class TDerived>
class AssetLoadFailureArgs : public GameEventArgsOf<TDerived> {
public:
    std::string AssetName;
    std::string ErrorMessage;
    framework::UserData UserData;
    void Clear() override {
        AssetName.clear();
        ErrorMessage.clear();
        UserData = {};
    }
};

class LoadConfigSuccessEventArgs final : public AssetLoadSuccessArgs<LoadConfigSuccessEventArgs> {};
class LoadConfigFailureEventArgs final : public AssetLoadFailureArgs<LoadConfigFailureEventArgs> {};

class LoadDictionarySuccessEventArgs final : public AssetLoadSuccessArgs<LoadDictionarySuccessEventArgs> {};
class LoadDictionaryFailureEventArgs final : public AssetLoadFailureArgs<LoadDictionaryFailureEventArgs> {};

/// Also names the table (the part after '_' of the table name, or empty).
class LoadDataTableSuccessEventArgs final : public AssetLoadSuccessArgs<LoadDataTableSuccessEventArgs> {
public:
    std::string DataTableName;
    void Clear() override {
        AssetLoadSuccessArgs::Clear();
        DataTableName.clear();
    }
};
class LoadDataTableFailureEventArgs final : public AssetLoadFailureArgs<LoadDataTableFailureEventArgs> {};

}  // namespace framework
