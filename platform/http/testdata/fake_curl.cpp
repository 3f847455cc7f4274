// A stand-in for a libcurl of the version QI_FAKE_CURL_VERSION names, with
// none of the functions the plug-in needs: only curl_version, which every
// libcurl has.
extern "C" const char* curl_version() { return QI_FAKE_CURL_VERSION; }
