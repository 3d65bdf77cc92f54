#pragma once

#include <memory>

#include <curl/curl.h>

namespace forrax::net {

// A list of texts handed to libcurl (mail recipients, headers, FTP commands), freed with
// the pointer that owns it.
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace forrax::net
