try { crypto.getRandomValues({length: 1e308}); } catch (e) {}
try { crypto.getRandomValues({length: -1}); } catch (e) {}
