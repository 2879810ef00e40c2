// A chart library of another version than the program's: its makers must
// never be called.
extern "C" {

__attribute__((visibility("default"))) int tovrask_chart_windows_version() {
  return 0;
}
__attribute__((visibility("default"))) void* tovrask_make_growth_chart(void*) {
  return nullptr;
}
__attribute__((visibility("default"))) void* tovrask_make_variant_comparison(void*) {
  return nullptr;
}

}  // extern "C"
