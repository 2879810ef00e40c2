// A chart library of the program's version without the windows' makers.
extern "C" {

__attribute__((visibility("default"))) int tovrask_chart_windows_version() {
  return 3;
}

}  // extern "C"
