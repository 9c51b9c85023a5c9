namespace tervane {
/// Version of the game code, for the log at start-up.
const char* GameVersion() { return TERVANE_VERSION; }
}  // namespace tervane
