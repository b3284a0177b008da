// Redistribution is recorded in redist_tbl by redistribute and
// default-metric; the routing table (routing_table.h) advertises the source
// protocol's networks at the recording router into the target protocol.
#pragma once
