// Keeps the net library non-empty while its services are few.
namespace net_anchor {
int anchor = 0;
}
