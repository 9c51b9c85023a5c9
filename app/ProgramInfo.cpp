namespace tervane::app {
/// Name the program reports in its usage and logs.
const char* ProgramName() { return "tervane"; }
}  // namespace tervane::app
