// A chart library from before the libraries told their version: the makers
// alone.
extern "C" {

__attribute__((visibility("default"))) void* tovrask_make_growth_chart(void*) {
  return nullptr;
}
__attribute__((visibility("default"))) void* tovrask_make_variant_comparison(void*) {
  return nullptr;
}

}  // extern "C"
