namespace framework {
/// Version of the framework layer, for the log at start-up.
const char* FrameworkVersion() { return "1.0"; }
}  // namespace framework
