-- The lookups of the extended access lists.
--
-- Port names an entry may give after eq, gt, lt or neq, in capitals; the
-- entry stores the port number.
INSERT INTO Protocols (Prot_name, Prot_num) VALUES
    ('FTP', 21),
    ('TELNET', 23),
    ('HTTP', 80),
    ('TFTP', 69),
    ('POP3', 110);

-- Which commands the traffic of an entry's protocol covers: ping sends ICMP
-- echoes, a host's tracert ICMP probes, a router's traceroute UDP probes and
-- telnet a TCP connection. ip has no rows, so it covers every command.
INSERT INTO Protocol_match ("index", trans_prot, test_cmd) VALUES
    (1, 'icmp', 'ping'),
    (2, 'icmp', 'tracert'),
    (3, 'udp', 'traceroute'),
    (4, 'tcp', 'telnet');
