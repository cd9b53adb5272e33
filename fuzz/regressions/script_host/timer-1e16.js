setTimeout(() => 0, 1e16); setInterval(() => 0, 1e300);
