// Compiled into every target of the product (quadrivio_product in
// QuadrivioTargets.cmake). quadrivio_test_hooks defines QUADRIVIO_TEST_HOOKS for
// whatever links it, so a product target that links it, even through another
// library, stops here.
#ifdef QUADRIVIO_TEST_HOOKS
#error "a product target links quadrivio_test_hooks, which only tests and benchmarks may link"
#endif
