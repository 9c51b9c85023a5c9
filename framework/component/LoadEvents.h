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

namespace framework {

class LoadSceneSuccessEventArgs final : public AssetLoadSuccessArgs<LoadSceneSuccessEventArgs> {};
class LoadSceneFailureEventArgs final : public AssetLoadFailureArgs<LoadSceneFailureEventArgs> {};

/// Progress of a scene load, 0 to 1.
class LoadSceneUpdateEventArgs final : public GameEventArgsOf<LoadSceneUpdateEventArgs> {
public:
    std::string AssetName;
    float Progress = 0.0f;
    framework::UserData UserData;
    void Clear() override {
        AssetName.clear();
        Progress = 0.0f;
        UserData = {};
    }
};

/// A dependency of a scene has loaded (the count so far and in all).
class LoadSceneDependencyAssetEventArgs final : public GameEventArgsOf<LoadSceneDependencyAssetEventArgs> {
public:
    std::string AssetName;
    std::string DependencyAssetName;
    int LoadedCount = 0;
    int TotalCount = 0;
    framework::UserData UserData;
    void Clear() override {
        AssetName.clear();
        DependencyAssetName.clear();
        LoadedCount = 0;
        TotalCount = 0;
        UserData = {};
    }
};

}  // namespace framework
