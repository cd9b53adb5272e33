# Read by ctest after the discovered tests. This update is taken at once only
# when it is downloaded, checked and unpacked within the application's own
# immediate-installation window; on a machine loaded with other tests that
# work can outlast it, so the test runs with nothing beside it.
set_tests_properties("UpdateEndToEndTest.ASignedUpdateIsInstalledAndTheNewVersionStarts" PROPERTIES RUN_SERIAL TRUE)
