namespace dg {}
