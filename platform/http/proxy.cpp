/*
 * Decides which proxy URL, if any, a request for a scheme and host:port should use, reading
 * settings through the supplied getenv. ProxyFor takes HTTPS_PROXY or HTTP_PROXY by scheme,
 * upper-case name first. It lower-cases and splits the target, then returns "" for loopback hosts
 * or hosts matched by NO_PROXY. NoProxyMatches walks that comma-separated list, checking CIDR
 * ranges, exact IPs, optional ports and domain suffixes.
 */
#include <arpa/inet.h>

#include <cstring>

#include "platform/http/http.h"

#include "platform/ascii/ascii.h"

namespace qi::platform::http {
namespace {


std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits "name:port", "[v6]:port", "[v6]" or a bare IPv6 address.
void SplitHostPort(std::string_view in, std::string& host, std::string& port) {
  host.clear();
  port.clear();
  if (!in.empty() && in.front() == '[') {
    size_t close = in.find(']');
    if (close != std::string_view::npos) {
      host = std::string(in.substr(1, close - 1));
      // "[::1]:8080" gives host "::1" and port "8080"; "[::1]" gives no port.
      if (close + 1 < in.size() && in[close + 1] == ':') port = std::string(in.substr(close + 2));
      return;
    }
  }
  size_t colon = in.rfind(':');
  // A colon counts as a port separator only when it is the sole colon, so "::1" stays a whole
  // host.
  if (colon != std::string_view::npos && in.find(':') == colon) {
    host = std::string(in.substr(0, colon));
    port = std::string(in.substr(colon + 1));
  } else {
    host = std::string(in);
  }
}

struct IP {
  int family = 0;  // AF_INET or AF_INET6
  unsigned char bytes[16] = {};
};

bool ParseIP(const std::string& text, IP& ip) {
  // An IPv4 address fills 4 bytes and leaves the other 12 zero, so the 16-byte memcmp in
  // NoProxyMatches still compares equal addresses as equal.
  if (inet_pton(AF_INET, text.c_str(), ip.bytes) == 1) {
    ip.family = AF_INET;
    return true;
  }
  if (inet_pton(AF_INET6, text.c_str(), ip.bytes) == 1) {
    ip.family = AF_INET6;
    return true;
  }
  return false;
}

bool IsLoopback(const std::string& host) {
  // Requiring more than 10 characters means at least one label stands before ".localhost".
  if (host == "localhost" || (host.size() > 10 && host.ends_with(".localhost"))) return true;
  IP ip;
  if (!ParseIP(host, ip)) return false;
  if (ip.family == AF_INET) return ip.bytes[0] == 127;
  static const unsigned char kV6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  if (std::memcmp(ip.bytes, kV6Loopback, 16) == 0) return true;
  // ::ffff:127.x.x.x
  static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  // This is an IPv4-mapped address whose embedded IPv4 part starts with 127.
  return std::memcmp(ip.bytes, kMapped, 12) == 0 && ip.bytes[12] == 127;
}

bool InRange(const IP& ip, const IP& net, int bits) {
  if (ip.family != net.family) return false;
  int max = ip.family == AF_INET ? 32 : 128;
  if (bits < 0 || bits > max) return false;
  for (int i = 0; i < bits; ++i) {
    int byte = i / 8, bit = 7 - i % 8;
    if (((ip.bytes[byte] >> bit) & 1) != ((net.bytes[byte] >> bit) & 1)) return false;
  }
  return true;
}

bool NoProxyMatches(std::string_view no_proxy, const std::string& host, const std::string& port) {
  IP host_ip;
  bool host_is_ip = ParseIP(host, host_ip);
  while (!no_proxy.empty()) {
    size_t comma = no_proxy.find(',');
    std::string entry = ascii::Lower(Trim(no_proxy.substr(0, comma)));
    no_proxy = comma == std::string_view::npos ? std::string_view() : no_proxy.substr(comma + 1);
    if (entry.empty()) continue;
    if (entry == "*") return true;
    if (size_t slash = entry.find('/'); slash != std::string::npos) {
      IP net;
      if (!host_is_ip || !ParseIP(entry.substr(0, slash), net)) continue;
      std::string bits = entry.substr(slash + 1);
      // At most three digits keeps stoi from overflowing; InRange rejects a prefix above 32 or
      // 128.
      if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos) continue;
      if (InRange(host_ip, net, std::stoi(bits))) return true;
      continue;
    }
    std::string entry_host, entry_port;
    SplitHostPort(entry, entry_host, entry_port);
    // An entry with a port applies only to that port; "example.com:443" matches an https target
    // given without a port, because ProxyFor fills in the default first.
    if (!entry_port.empty() && entry_port != port) continue;
    IP entry_ip;
    if (ParseIP(entry_host, entry_ip)) {
      if (host_is_ip && entry_ip.family == host_ip.family && std::memcmp(entry_ip.bytes, host_ip.bytes, 16) == 0) {
        return true;
      }
      continue;
    }
    // "*.example.com" becomes ".example.com", which matches subdomains but not example.com itself.
    if (entry_host.starts_with("*.")) entry_host.erase(0, 1);
    if (entry_host.empty()) continue;
    if (entry_host.front() == '.') {
      if (host.ends_with(entry_host)) return true;
    } else if (host == entry_host || host.ends_with("." + entry_host)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ProxyFor(std::string_view scheme, std::string_view host_port,
                     const std::function<std::string(const char*)>& getenv) {
  auto first = [&](const char* upper, const char* lower) {
    std::string v = getenv(upper);
    return v.empty() ? getenv(lower) : v;
  };
  std::string proxy;
  if (scheme == "https") {
    proxy = first("HTTPS_PROXY", "https_proxy");
  } else if (scheme == "http") {
    proxy = first("HTTP_PROXY", "http_proxy");
  }
  if (proxy.empty()) return "";
  std::string host, port;
  SplitHostPort(ascii::Lower(host_port), host, port);
  // The default port is set before matching so that NO_PROXY entries with ports can apply.
  if (port.empty()) port = scheme == "https" ? "443" : "80";
  if (IsLoopback(host)) return "";
  if (NoProxyMatches(first("NO_PROXY", "no_proxy"), host, port)) return "";
  if (proxy.find("://") == std::string::npos) proxy = "http://" + proxy;
  return proxy;
}

}  // namespace qi::platform::http
